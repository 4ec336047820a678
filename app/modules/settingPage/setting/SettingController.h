#pragma once

#include "model/UserDetail.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"

#include <QString>

#include <optional>

class HomeController;

// The settings screen: the signed-in user (from the session holder, else from the stored sign-in
// answer), the version label and the sign-out.
class SettingController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit SettingController(QObject* parent = nullptr);

    RxBool loaded {false};
    std::optional<UserDetail> userDetail;
    HomeController* homeController = nullptr;

    void onInit() override;
    // Fails when the stored sign-in answer cannot be read as a user; `loaded` then stays false.
    Future<Done> _loadUser();

    // The application's version text; "" until it has been read after a sign-in or restore.
    QString appVersionLabel() const;
    // Signs out (a failed logout request does not stop it) and returns to the sign-in screen.
    Future<Done> exit();
};
