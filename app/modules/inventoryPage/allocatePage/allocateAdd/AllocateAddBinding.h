/*
 * Registers a factory for the transfer editor's controller, which takes the route arguments
 * current when it is built.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class AllocateAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AllocateAddController>(
            [] { return new AllocateAddController(toolkit::Navigator::instance().arguments()); });
    }
};
