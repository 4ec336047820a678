/*
 * Registers the modifier list's controller as a factory, so it need not exist until something
 * looks it up.
 */
#pragma once

#include "modules/goodsManagement/ingredient/ingredientListPage/controllers/IngredientListPageController.h"
#include "toolkit/Registry.h"

class IngredientListPageBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<IngredientListPageController>([] { return new IngredientListPageController; });
    }
};
