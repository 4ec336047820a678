/*
 * Registers a factory for the duty list's controller, which needs no route arguments.
 */
#pragma once

#include "modules/queryDutyPage/queryDuty/QueryDutyController.h"
#include "toolkit/Registry.h"

class QueryDutyBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<QueryDutyController>([] { return new QueryDutyController; });
    }
};
