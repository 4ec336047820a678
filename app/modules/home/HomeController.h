#pragma once

#include "http/ZorvSessionToken.h"
#include "model/UserDetail.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QDateTime>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

// The one session holder of the whole run: the signed-in user, the token, the current shops and
// duty area. It is the web-service client's token host from its init to its close.
class HomeController : public toolkit::Controller, public ZorvSessionTokenHost {
    Q_OBJECT
public:
    using Controller::Controller;
    ~HomeController() override;

    std::optional<UserDetail> userDetail;  // unset until the first sign-in or restore
    QString token;                          // empty = signed out
    // Changed in place only, so a screen that keeps a reference sees later changes.
    Json saleShop = Json::object();  // "setAreaId", "shopId", "setAreaName", "shopName"
    Json itemShop = Json::object();  // "setAreaId", "shopId"
    long long dutyAreaId = -1;       // -1: none
    // The last tap the double-tap guard saw (refused taps included); creation time until then.
    QDateTime lastTapTime = QDateTime::currentDateTime();

    void onInit() override;
    void onClose() override;

    // On resume with a session on a working route, asks the service whether it still holds.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // Restores user, token, shops and duty area after a sign-in or a silent restore, then starts
    // the update check. `shouldContinueRestore` may stop the restore between its steps.
    Future<Done> loadData(std::optional<SessionRestoreSnapshot> prefetchedSession = std::nullopt,
                          std::function<std::optional<bool>()> shouldContinueRestore = {});

    // Applies a shop of scope "sale" in memory and forgets the shop-existence memo.
    void setAreaIdAndShopId(const Json& shop);
    Future<Done> persistSelectedShop(const Json& shop, const QString& scope);

    // Forgets the session in memory; `userDetail` stays until the next sign-in replaces it.
    void resetSessionMemory();

    std::optional<long long> userId() const;

    QString sessionToken() const override { return token; }
    void setSessionToken(const QString& value) override { token = value; }

private:
    QMetaObject::Connection m_lifecycle;
};
