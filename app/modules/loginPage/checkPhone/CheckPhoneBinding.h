/*
 * Registers a lazy factory that builds the controller from the route arguments current at the time
 * it runs.
 */
#pragma once

#include "modules/loginPage/checkPhone/CheckPhoneController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class CheckPhoneBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<CheckPhoneController>(
            [] { return new CheckPhoneController(toolkit::Navigator::instance().arguments()); });
    }
};
