/*
 * Registers the receipt detail controller; the factory reads the navigator's arguments when it
 * runs, so they must still be this page's.
 */
#pragma once

#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class WarehousingDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<WarehousingDetailController>(
            [] { return new WarehousingDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
