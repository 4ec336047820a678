/*
 * Registers a SelectCountryController factory; the navigator's arguments are read when it runs,
 * not when dependencies is called.
 */
#pragma once

#include "modules/loginPage/selectCountry/SelectCountryController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class SelectCountryBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SelectCountryController>(
            [] { return new SelectCountryController(toolkit::Navigator::instance().arguments()); });
    }
};
