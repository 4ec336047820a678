/*
 * Registers the discount controller through a factory that reads the route arguments only when it
 * runs.
 */
#pragma once

#include "modules/sales/discount/DiscountController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class DiscountBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<DiscountController>(
            [] { return new DiscountController(toolkit::Navigator::instance().arguments()); });
    }
};
