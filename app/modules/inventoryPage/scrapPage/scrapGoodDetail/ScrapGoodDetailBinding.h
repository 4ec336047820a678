/*
 * Registers a factory for the line page's controller; the navigator's arguments are read at the
 * time that factory runs.
 */
#pragma once

#include "modules/inventoryPage/scrapPage/scrapGoodDetail/ScrapGoodDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ScrapGoodDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ScrapGoodDetailController>(
            [] { return new ScrapGoodDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
