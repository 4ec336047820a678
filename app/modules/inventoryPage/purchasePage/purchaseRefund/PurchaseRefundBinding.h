/*
 * Registers a lazy factory for the return page's controller; the navigator's arguments are read
 * when the factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PurchaseRefundBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseRefundController>(
            [] { return new PurchaseRefundController(toolkit::Navigator::instance().arguments()); });
    }
};
