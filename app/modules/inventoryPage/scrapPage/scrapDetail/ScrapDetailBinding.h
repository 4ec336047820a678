/*
 * Registers a factory for the report page's controller; the navigator's arguments are read when
 * that factory runs.
 */
#pragma once

#include "modules/inventoryPage/scrapPage/scrapDetail/ScrapDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ScrapDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ScrapDetailController>(
            [] { return new ScrapDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
