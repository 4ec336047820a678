/*
 * Registers a factory for the transfer's goods picker controller; the navigator's arguments are
 * read when the factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class AllocateGoodAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AllocateGoodAddController>(
            [] { return new AllocateGoodAddController(toolkit::Navigator::instance().arguments()); });
    }
};
