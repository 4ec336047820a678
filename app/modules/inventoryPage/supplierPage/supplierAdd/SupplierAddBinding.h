/*
 * Registers a factory for the add controller; the navigator's arguments are read when the factory
 * runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/supplierPage/supplierAdd/SupplierAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class SupplierAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SupplierAddController>(
            [] { return new SupplierAddController(toolkit::Navigator::instance().arguments()); });
    }
};
