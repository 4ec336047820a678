#pragma once

#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"
#include "toolkit/Registry.h"

class ExceptionalInvoiceListBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ExceptionalInvoiceListController>([] { return new ExceptionalInvoiceListController; });
    }
};
