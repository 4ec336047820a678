/*
 * Registers a factory that builds the ServiceAddOrChangeController from the arguments the
 * Navigator holds when the factory runs.
 */
#pragma once

#include "modules/settingPage/serviceAddOrChange/ServiceAddOrChangeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ServiceAddOrChangeBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ServiceAddOrChangeController>(
            [] { return new ServiceAddOrChangeController(toolkit::Navigator::instance().arguments()); });
    }
};
