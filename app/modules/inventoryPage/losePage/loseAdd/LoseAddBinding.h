/*
 * Registers a factory for the LoseAddController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/losePage/loseAdd/LoseAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class LoseAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<LoseAddController>(
            [] { return new LoseAddController(toolkit::Navigator::instance().arguments()); });
    }
};
