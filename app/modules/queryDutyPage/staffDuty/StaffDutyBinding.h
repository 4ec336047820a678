/*
 * Registers the staff duty controller through a factory that reads the route arguments when it
 * runs, not at registration.
 */
#pragma once

#include "modules/queryDutyPage/staffDuty/StaffDutyController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class StaffDutyBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StaffDutyController>(
            [] { return new StaffDutyController(toolkit::Navigator::instance().arguments()); });
    }
};
