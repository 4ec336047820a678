/*
 * Registers a factory for the ProductAddController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/productPage/productAdd/ProductAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ProductAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ProductAddController>(
            [] { return new ProductAddController(toolkit::Navigator::instance().arguments()); });
    }
};
