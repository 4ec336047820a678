/*
 * Registers a lazy factory for the category tip controller, which reads the route arguments when
 * it runs.
 */
#pragma once

#include "modules/feePage/feeType/FeeTypeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class FeeTypeBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<FeeTypeController>(
            [] { return new FeeTypeController(toolkit::Navigator::instance().arguments()); });
    }
};
