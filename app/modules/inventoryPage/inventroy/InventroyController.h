#pragma once

#include "toolkit/Controller.h"

// "/inventroy": the entry to every stock operation. It keeps no state.
class InventroyController : public toolkit::Controller {
    Q_OBJECT
public:
    using Controller::Controller;
};
