/*
 * Registers a factory for the review editor's controller, which takes the type, agent and review
 * from the navigator's arguments when created.
 */
#pragma once

#include "modules/settingPage/serviceCommentAdd/ServiceCommentAddController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

class ServiceCommentAddBinding {
public:
    void dependencies()
    {
        toolkit::Registry::instance().lazyPut<ServiceCommentAddController>(
            [] { return new ServiceCommentAddController(toolkit::Navigator::instance().arguments()); });
    }
};
