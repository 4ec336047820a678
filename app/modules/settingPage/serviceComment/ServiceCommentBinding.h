/*
 * Registers a factory for the comment list's controller; the navigator's arguments are read when
 * that factory runs, not at registration.
 */
#pragma once

#include "modules/settingPage/serviceComment/ServiceCommentController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ServiceCommentBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ServiceCommentController>(
            [] { return new ServiceCommentController(toolkit::Navigator::instance().arguments()); });
    }
};
