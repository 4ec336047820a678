/*
 * Registers a factory for the stock menu's controller, which takes no route arguments.
 */
#pragma once

#include "modules/inventoryPage/inventroy/InventroyController.h"
#include "toolkit/Registry.h"

class InventroyBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<InventroyController>([] { return new InventroyController; });
    }
};
