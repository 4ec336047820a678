#pragma once

#include "toolkit/Controller.h"

// The software-information page holds no state; the controller only follows the route's life.
class SoftwareInformationController : public toolkit::Controller {
    Q_OBJECT
public:
    using Controller::Controller;
};
