/*
 * Hands the registry the factory that builds the transfer list's controller for its view.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocate/AllocateController.h"
#include "toolkit/Registry.h"

class AllocateBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AllocateController>([] { return new AllocateController; });
    }
};
