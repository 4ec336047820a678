#pragma once

#include "modules/loginPage/login/LoginController.h"
#include "toolkit/Registry.h"

// The sign-in controller is created at once, so that its start-up (prefill and silent restore)
// runs as the route opens.
class LoginBinding {
public:
    void dependencies() { toolkit::Registry::instance().put(new LoginController); }
};
