/*
 * Hands the registry a factory for the category editor's controller rather than building one here.
 */
#pragma once

#include "modules/goodsManagement/categoryM/editCategoryPage/controllers/EditCategoryPageController.h"
#include "toolkit/Registry.h"

class EditCategoryPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<EditCategoryPageController>([] { return new EditCategoryPageController; });
    }
};
