/*
 * Hands the registry a factory for the category list's controller rather than building one here.
 */
#pragma once

#include "modules/goodsManagement/categoryM/categoryListPage/controllers/CategoryListPageController.h"
#include "toolkit/Registry.h"

class CategoryListPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<CategoryListPageController>([] { return new CategoryListPageController; });
    }
};
