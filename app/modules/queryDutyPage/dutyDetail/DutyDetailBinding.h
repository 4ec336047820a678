/*
 * Registers a factory for the shift's controller; the navigator's arguments are read when the
 * factory runs, not at registration.
 */
#pragma once

#include "modules/queryDutyPage/dutyDetail/DutyDetailController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class DutyDetailBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<DutyDetailController>(
            [] { return new DutyDetailController(toolkit::Navigator::instance().arguments()); });
    }
};
