/*
 * Registers a lazily built controller for the goods line page; the factory reads the navigator's
 * arguments when it runs.
 */
#pragma once

#include "modules/noPayOrderPage/noPayGoodDetail/NoPayGoodDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class NoPayGoodDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<NoPayGoodDetailController>(
            [] { return new NoPayGoodDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
