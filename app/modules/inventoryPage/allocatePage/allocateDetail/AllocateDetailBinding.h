/*
 * Registers a factory for the transfer detail controller; the navigator's arguments are read when
 * the factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class AllocateDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AllocateDetailController>(
            [] { return new AllocateDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
