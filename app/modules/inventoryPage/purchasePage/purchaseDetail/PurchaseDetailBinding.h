/*
 * Registers a factory for the purchase order screen's controller; the route arguments are read
 * when that factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchaseDetail/PurchaseDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PurchaseDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseDetailController>(
            [] { return new PurchaseDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
