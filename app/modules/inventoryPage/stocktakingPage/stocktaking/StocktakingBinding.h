/*
 * Registers the stocktaking list's controller as a factory, to be built without arguments when
 * first needed.
 */
#pragma once

#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingController.h"
#include "toolkit/Registry.h"

class StocktakingBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StocktakingController>([] { return new StocktakingController; });
    }
};
