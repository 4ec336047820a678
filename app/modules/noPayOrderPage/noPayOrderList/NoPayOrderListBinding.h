/*
 * Registers a lazily built controller for the unpaid order list, which needs no route arguments.
 */
#pragma once

#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"
#include "toolkit/Registry.h"

class NoPayOrderListBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<NoPayOrderListController>([] { return new NoPayOrderListController; });
    }
};
