/*
 * Registers a lazy factory for the report editor's controller; the navigator's arguments are read
 * when it runs.
 */
#pragma once

#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ScrapAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ScrapAddController>(
            [] { return new ScrapAddController(toolkit::Navigator::instance().arguments()); });
    }
};
