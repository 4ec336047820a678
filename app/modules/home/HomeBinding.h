#pragma once

#include "services/session/HomeController.h"
#include "toolkit/Registry.h"

class HomeBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<HomeController>([] { return new HomeController; });
    }
};
