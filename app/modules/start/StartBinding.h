/*
 * Registers a factory for StartController, so that the registry can create it.
 */
#pragma once

#include "modules/start/StartController.h"
#include "toolkit/Registry.h"

class StartBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<StartController>([] { return new StartController; });
    }
};
