/*
 * Registers the factory for ItemController, which ItemView looks up when constructed.
 */
#pragma once

#include "modules/item/ItemController.h"
#include "toolkit/Registry.h"

class ItemBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ItemController>([] { return new ItemController; });
    }
};
