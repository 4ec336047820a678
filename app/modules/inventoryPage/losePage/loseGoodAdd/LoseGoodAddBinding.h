/*
 * Registers a factory for the LoseGoodAddController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class LoseGoodAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<LoseGoodAddController>(
            [] { return new LoseGoodAddController(toolkit::Navigator::instance().arguments()); });
    }
};
