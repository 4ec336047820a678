#pragma once

#include "modules/feePage/fee/FeeController.h"
#include "toolkit/Registry.h"

// The factory stays registered after "/fee" closes, so that the next opening creates a fresh
// controller.
class FeeBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<FeeController>([] { return new FeeController; }, /*fenix=*/true);
    }
};
