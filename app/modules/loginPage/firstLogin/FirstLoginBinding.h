/*
 * Registers a lazy factory, so the controller is built from the navigator's current route
 * arguments when first requested.
 */
#pragma once

#include "modules/loginPage/firstLogin/FirstLoginController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class FirstLoginBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<FirstLoginController>(
            [] { return new FirstLoginController(toolkit::Navigator::instance().arguments()); });
    }
};
