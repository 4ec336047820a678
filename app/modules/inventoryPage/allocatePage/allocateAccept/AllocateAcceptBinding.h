/*
 * Registers a factory for the receipt page's controller; the route arguments are read when the
 * factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class AllocateAcceptBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AllocateAcceptController>(
            [] { return new AllocateAcceptController(toolkit::Navigator::instance().arguments()); });
    }
};
