/*
 * Gives the registry a factory for RegisterController; the controller is not built here.
 */
#pragma once

#include "modules/loginPage/register/RegisterController.h"
#include "toolkit/Registry.h"

class RegisterBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<RegisterController>([] { return new RegisterController; });
    }
};
