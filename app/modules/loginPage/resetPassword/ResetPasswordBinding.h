/*
 * Registers the factory through which the reset page's lookup obtains its ResetPasswordController.
 */
#pragma once

#include "modules/loginPage/resetPassword/ResetPasswordController.h"
#include "toolkit/Registry.h"

class ResetPasswordBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ResetPasswordController>([] { return new ResetPasswordController; });
    }
};
