/*
 * Registers the sales overview controller through a factory that needs no route arguments.
 */
#pragma once

#include "modules/sales/sale/SaleController.h"
#include "toolkit/Registry.h"

class SaleBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SaleController>([] { return new SaleController; });
    }
};
