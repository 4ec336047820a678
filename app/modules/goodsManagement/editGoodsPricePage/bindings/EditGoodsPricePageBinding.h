/*
 * Gives the registry a factory for the price page's controller instead of building the controller
 * here.
 */
#pragma once

#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"
#include "toolkit/Registry.h"

class EditGoodsPricePageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<EditGoodsPricePageController>([] { return new EditGoodsPricePageController; });
    }
};
