#pragma once

#include "model/UserDetail.h"
#include "toolkit/Controller.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The one session holder of the whole run: the signed-in user, the token and the current shop.
class HomeController : public toolkit::Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    std::optional<UserDetail> userDetail;  // unset until the first sign-in or restore
    QString token;                          // empty = signed out
    // The last tap the double-tap guard saw (refused taps included); creation time until then.
    QDateTime lastTapTime = QDateTime::currentDateTime();
};
