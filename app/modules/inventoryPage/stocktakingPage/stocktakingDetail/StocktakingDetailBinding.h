/*
 * Registers a factory for the stock count detail's controller; the navigator's arguments are read
 * when the factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/stocktakingPage/stocktakingDetail/StocktakingDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class StocktakingDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StocktakingDetailController>(
            [] { return new StocktakingDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
