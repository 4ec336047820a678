#pragma once

#include "services/session/HomeController.h"
#include "toolkit/Registry.h"

class HomeBinding {
public:
    void dependencies()
    {
        // The session holder of the run is registered at start-up. A second one registered here
        // would be the one every lookup finds while this route is open, without the token, and
        // its release with the route would leave the client with no token source at all.
        auto& registry = toolkit::Registry::instance();
        if (!registry.isRegistered<HomeController>())
            registry.lazyPut<HomeController>([] { return new HomeController; });
    }
};
