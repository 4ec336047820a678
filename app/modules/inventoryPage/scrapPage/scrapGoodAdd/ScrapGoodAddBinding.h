/*
 * Registers a factory for the goods picker's controller; the navigator's arguments are read when
 * that factory runs.
 */
#pragma once

#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ScrapGoodAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ScrapGoodAddController>(
            [] { return new ScrapGoodAddController(toolkit::Navigator::instance().arguments()); });
    }
};
