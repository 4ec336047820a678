/*
 * Registers a factory for the software-information controller, which the registry can run when one
 * is needed.
 */
#pragma once

#include "modules/settingPage/softwareInformation/SoftwareInformationController.h"
#include "toolkit/Registry.h"

class SoftwareInformationBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SoftwareInformationController>([] { return new SoftwareInformationController; });
    }
};
