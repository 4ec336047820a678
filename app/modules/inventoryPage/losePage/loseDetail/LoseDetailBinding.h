/*
 * Registers a factory for the LoseDetailController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/losePage/loseDetail/LoseDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class LoseDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<LoseDetailController>(
            [] { return new LoseDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
