/*
 * Registers a lazily built controller for the open order's page; the factory reads the navigator's
 * arguments when it runs.
 */
#pragma once

#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class NoPayOrderDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<NoPayOrderDetailController>(
            [] { return new NoPayOrderDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
