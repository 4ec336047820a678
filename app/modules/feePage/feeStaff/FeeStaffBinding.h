/*
 * Registers a lazy factory for the employee tip controller; the route arguments are read when the
 * factory runs.
 */
#pragma once

#include "modules/feePage/feeStaff/FeeStaffController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class FeeStaffBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<FeeStaffController>(
            [] { return new FeeStaffController(toolkit::Navigator::instance().arguments()); });
    }
};
