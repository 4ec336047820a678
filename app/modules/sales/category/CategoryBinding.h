/*
 * Registers the category controller through a factory that reads the route arguments only when it
 * runs.
 */
#pragma once

#include "modules/sales/category/CategoryController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class CategoryBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<CategoryController>(
            [] { return new CategoryController(toolkit::Navigator::instance().arguments()); });
    }
};
