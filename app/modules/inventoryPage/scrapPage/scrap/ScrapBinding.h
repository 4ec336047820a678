/*
 * Registers a lazy factory for the damage report list's controller, which takes no arguments.
 */
#pragma once

#include "modules/inventoryPage/scrapPage/scrap/ScrapController.h"
#include "toolkit/Registry.h"

class ScrapBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ScrapController>([] { return new ScrapController; });
    }
};
