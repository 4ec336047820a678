/*
 * Registers the goods picker's controller; the factory reads the navigator's arguments when it
 * runs, not when dependencies() is called.
 */
#pragma once

#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class WarehousingGoodAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<WarehousingGoodAddController>(
            [] { return new WarehousingGoodAddController(toolkit::Navigator::instance().arguments()); });
    }
};
