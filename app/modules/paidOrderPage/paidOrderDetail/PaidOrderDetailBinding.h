/*
 * Registers how the detail controller is made; the factory reads the navigator's arguments when it
 * runs, not at registration.
 */
#pragma once

#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class PaidOrderDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<PaidOrderDetailController>(
            [] { return new PaidOrderDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
