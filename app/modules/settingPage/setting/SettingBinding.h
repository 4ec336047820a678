/*
 * Registers a factory for the settings controller, so that SettingView can look it up by type.
 */
#pragma once

#include "modules/settingPage/setting/SettingController.h"
#include "toolkit/Registry.h"

class SettingBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<SettingController>([] { return new SettingController; });
    }
};
