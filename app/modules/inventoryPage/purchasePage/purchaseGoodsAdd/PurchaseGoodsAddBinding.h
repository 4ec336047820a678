/*
 * Registers a lazy factory for the goods picker's controller; the navigator's arguments are read
 * when the factory runs, not at registration.
 */
#pragma once

#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PurchaseGoodsAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PurchaseGoodsAddController>(
            [] { return new PurchaseGoodsAddController(toolkit::Navigator::instance().arguments()); });
    }
};
