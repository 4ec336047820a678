/*
 * Registers a lazy factory for the account controller, which reads the navigator's route arguments
 * only when the factory runs.
 */
#pragma once

#include "modules/settingPage/account/AccountController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class AccountBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<AccountController>(
            [] { return new AccountController(toolkit::Navigator::instance().arguments()); });
    }
};
