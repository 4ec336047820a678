/*
 * Registers the item controller through a factory that reads the route arguments only when it
 * runs.
 */
#pragma once

#include "modules/sales/goods/GoodsController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class GoodsBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<GoodsController>(
            [] { return new GoodsController(toolkit::Navigator::instance().arguments()); });
    }
};
