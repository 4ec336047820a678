/*
 * Hands the registry a factory for the goods editor's controller rather than building one here.
 */
#pragma once

#include "modules/goodsManagement/editGoodsPage/controllers/EditGoodsPageController.h"
#include "toolkit/Registry.h"

class EditGoodsPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<EditGoodsPageController>([] { return new EditGoodsPageController; });
    }
};
