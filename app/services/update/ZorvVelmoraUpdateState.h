#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"

#include <QString>

// The store update prompt's state for the whole run, and the version label of the settings page.
class ZorvVelmoraUpdateState : public toolkit::Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    bool dismissed = false;     // the user declined an optional update in this run
    bool promptAllowed = true;  // false while a prompt is open
    Rx<QString> versionLabel {QString()};

    // Refreshes the label and schedules the update check for the next frame without waiting for it.
    Future<Done> checkAfterSessionRestore();
    Future<Done> refreshAppVersionLabel();
};

class VelmoraUpdate {
public:
    static Future<Done> check();
};
