/*
 * Hands the registry a factory for the ingredient editor's controller instead of building the
 * controller here itself.
 */
#pragma once

#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"
#include "toolkit/Registry.h"

class EditIngredientPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<EditIngredientPageController>([] { return new EditIngredientPageController; });
    }
};
