/*
 * Registers a factory for SelectShopController, which reads the navigator's current route
 * arguments when the factory runs.
 */
#pragma once

#include "modules/selectShop/SelectShopController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class SelectShopBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SelectShopController>(
            [] { return new SelectShopController(toolkit::Navigator::instance().arguments()); });
    }
};
