/*
 * Gives the registry a factory for the index page's controller, which is built when first looked
 * up.
 */
#pragma once

#include "modules/goodsManagement/goodsIndexPage/controllers/GoodsIndexPageController.h"
#include "toolkit/Registry.h"

class GoodsIndexPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<GoodsIndexPageController>([] { return new GoodsIndexPageController; });
    }
};
