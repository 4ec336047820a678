/*
 * Hands the registry a factory for the goods list's controller, so that dependencies() itself
 * builds none.
 */
#pragma once

#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"
#include "toolkit/Registry.h"

class GoodsListPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<GoodsListPageController>([] { return new GoodsListPageController; });
    }
};
