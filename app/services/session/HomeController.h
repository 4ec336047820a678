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
    // Read-only views of the session; every write goes through a setter below, which announces it.
    // The shops are changed in place only, so a screen that keeps a reference sees later changes.
    const QString& token = m_token;          // empty = signed out
    const Json& saleShop = m_saleShop;       // "setAreaId", "shopId", "setAreaName", "shopName"
    const Json& itemShop = m_itemShop;       // "setAreaId", "shopId"
    const long long& dutyAreaId = m_dutyAreaId;  // -1: none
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

    void setToken(const QString& value);
    // Replace the whole selection of that scope (kept in the same object, see above).
    void setSaleShop(const Json& shop);
    void setItemShop(const Json& shop);
    void setDutyAreaId(long long id);

    QString sessionToken() const override { return m_token; }
    void setSessionToken(const QString& value) override { setToken(value); }

signals:
    void tokenChanged();
    void saleShopChanged();
    void itemShopChanged();
    void dutyAreaIdChanged();

private:
    QString m_token;
    Json m_saleShop = Json::object();
    Json m_itemShop = Json::object();
    long long m_dutyAreaId = -1;
    QMetaObject::Connection m_lifecycle;
};
