/*
 * Registers a factory for PurchaseAcceptController that reads the navigator's arguments when it
 * runs, not when dependencies() is called.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PurchaseAcceptBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseAcceptController>(
            [] { return new PurchaseAcceptController(toolkit::Navigator::instance().arguments()); });
    }
};
