/*
 * Registers a factory for the ProductNewController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/productPage/productNew/ProductNewController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ProductNewBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ProductNewController>(
            [] { return new ProductNewController(toolkit::Navigator::instance().arguments()); });
    }
};
