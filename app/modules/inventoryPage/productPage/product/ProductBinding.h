/*
 * Hands the registry a factory that creates the ProductController without any arguments.
 */
#pragma once

#include "modules/inventoryPage/productPage/product/ProductController.h"
#include "toolkit/Registry.h"

class ProductBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ProductController>([] { return new ProductController; });
    }
};
