/*
 * Registers a factory for the detail controller; the supplier id and user come from the
 * navigator's arguments when it runs.
 */
#pragma once

#include "modules/inventoryPage/supplierPage/supplierDetail/SupplierDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class SupplierDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SupplierDetailController>(
            [] { return new SupplierDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
