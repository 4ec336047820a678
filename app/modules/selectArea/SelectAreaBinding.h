/*
 * Registers a factory for SelectAreaController, which reads the navigator's current route
 * arguments when the factory runs.
 */
#pragma once

#include "modules/selectArea/SelectAreaController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class SelectAreaBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SelectAreaController>(
            [] { return new SelectAreaController(toolkit::Navigator::instance().arguments()); });
    }
};
