/*
 * Registers a factory for PurchaseAddController that reads the navigator's arguments when it runs,
 * not when dependencies() is called.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchaseAdd/PurchaseAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PurchaseAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseAddController>(
            [] { return new PurchaseAddController(toolkit::Navigator::instance().arguments()); });
    }
};
