/*
 * Registers a factory for the ProductDetailController; the navigator's arguments are read when the
 * factory runs, not in dependencies().
 */
#pragma once

#include "modules/inventoryPage/productPage/productDetail/ProductDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ProductDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ProductDetailController>(
            [] { return new ProductDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
