/*
 * Registers the receipt editor's controller; the factory reads the navigator's arguments when it
 * runs, not when dependencies() is called.
 */
#pragma once

#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class WarehousingAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<WarehousingAddController>(
            [] { return new WarehousingAddController(toolkit::Navigator::instance().arguments()); });
    }
};
