#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Rx.h"

// State of the "/terms-of-service" route, which stays in the route table although no screen
// opens it: the agreement pages open in the browser instead.
class TermsOfServiceController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit TermsOfServiceController(int kind, QObject* parent = nullptr) : toolkit::Controller(parent), kind(kind) {}

    int kind;  // 2 the user agreement, any other the privacy policy
    RxBool loaded {false};
};
