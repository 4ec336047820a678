/*
 * Hands the registry a factory that creates the LoseController without any arguments.
 */
#pragma once

#include "modules/inventoryPage/losePage/lose/LoseController.h"
#include "toolkit/Registry.h"

class LoseBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<LoseController>([] { return new LoseController; });
    }
};
