/*
 * Registers the factory for WarehousingController, which WarehousingView looks up as it is
 * constructed.
 */
#pragma once

#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingController.h"
#include "toolkit/Registry.h"

class WarehousingBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<WarehousingController>([] { return new WarehousingController; });
    }
};
