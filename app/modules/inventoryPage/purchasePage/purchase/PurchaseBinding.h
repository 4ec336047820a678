/*
 * Registers a factory for PurchaseController, so that PurchaseView can look the controller up.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchase/PurchaseController.h"
#include "toolkit/Registry.h"

class PurchaseBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseController>([] { return new PurchaseController; });
    }
};
