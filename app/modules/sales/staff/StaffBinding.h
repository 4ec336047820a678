/*
 * Registers a factory for StaffController, which reads the navigator's current route arguments
 * when the factory runs.
 */
#pragma once

#include "modules/sales/staff/StaffController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class StaffBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StaffController>(
            [] { return new StaffController(toolkit::Navigator::instance().arguments()); });
    }
};
