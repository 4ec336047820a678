/*
 * Registers the count editor's controller lazily; the route arguments are read when the factory
 * runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class StocktakingAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StocktakingAddController>(
            [] { return new StocktakingAddController(toolkit::Navigator::instance().arguments()); });
    }
};
