/*
 * Registers a lazy factory for the goods picker controller of the stock count; the route arguments
 * are read when the factory runs.
 */
#pragma once

#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class StocktakingGoodAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StocktakingGoodAddController>(
            [] { return new StocktakingGoodAddController(toolkit::Navigator::instance().arguments()); });
    }
};
