/*
 * Registers the detail controller lazily, so the Navigator's route arguments are read when the
 * controller is built, not when dependencies() runs.
 */
#pragma once

#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ExceptionalInvoiceDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ExceptionalInvoiceDetailController>(
            [] { return new ExceptionalInvoiceDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
