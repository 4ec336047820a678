/*
 * Registers a factory that builds the ServiceController from the arguments the Navigator holds
 * when the factory runs.
 */
#pragma once

#include "modules/settingPage/service/ServiceController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ServiceBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ServiceController>(
            [] { return new ServiceController(toolkit::Navigator::instance().arguments()); });
    }
};
