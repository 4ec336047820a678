/*
 * Registers a lazy factory for the supplier list's controller, which takes no route arguments.
 */
#pragma once

#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "toolkit/Registry.h"

class SupplierBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SupplierController>([] { return new SupplierController; });
    }
};
