/*
 * Registers a factory for the paid order list's controller, which needs no route arguments.
 */
#pragma once

#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "toolkit/Registry.h"

class PaidOrderListBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PaidOrderListController>([] { return new PaidOrderListController; });
    }
};
