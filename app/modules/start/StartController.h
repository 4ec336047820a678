/*
 * Adds nothing to the base controller; it gives StartBinding a type to register.
 */
#pragma once

#include "toolkit/Controller.h"

class StartController : public toolkit::Controller {
    Q_OBJECT
public:
    using Controller::Controller;
};
