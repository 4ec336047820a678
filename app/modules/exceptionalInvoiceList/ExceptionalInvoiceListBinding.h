#pragma once

#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"
#include "toolkit/Registry.h"
#include "utils/requests/ListFirstPageReload.h"

class ExceptionalInvoiceListBinding {
public:
    void dependencies()
    {
        auto& registry = toolkit::Registry::instance();
        registry.lazyPut<ExceptionalInvoiceListController>([] { return new ExceptionalInvoiceListController; });
        // A reviewed invoice on the detail above changes the list: the detail reloads its first
        // page through this.
        registry.lazyPut<ListFirstPageReload>([] {
            return new ListFirstPageReload([] { return toolkit::find<ExceptionalInvoiceListController>()->getInvoiceData(); });
        });
    }
};
