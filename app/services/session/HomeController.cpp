/*
 * Holds the session values in memory and hands longer work to short-lived helpers that receive
 * this controller: a loader for the restore, a selection object for the shops. Each setter
 * compares first and stores before it emits, so a slot reads the new value and an equal one causes
 * no signal. onInit puts the controller up as token host and starts watching the application
 * state; onClose undoes both.
 */
#include "services/session/HomeController.h"

#include "services/session/ZorvHomeSessionLoader.h"
#include "services/session/ZorvMenuPermit.h"
#include "services/session/ZorvSession.h"
#include "services/session/ZorvShopSelection.h"
#include "toolkit/Navigator.h"
#include "utils/requests/ZorvShopExistCache.h"

#include <QGuiApplication>

HomeController::~HomeController()
{
    // Covers destruction without onClose, which would leave a dangling host registered; after
    // onClose it is a second call.
    ZorvSessionToken::unregisterHost(this);
}

void HomeController::onInit()
{
    ZorvSessionToken::registerHost(this);
    // With a plain QCoreApplication the cast gives null and m_lifecycle stays empty.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this, &HomeController::didChangeAppLifecycleState);
}

void HomeController::onClose()
{
    ZorvSessionToken::unregisterHost(this);
    disconnect(m_lifecycle);
}

void HomeController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive || token.isEmpty())
        return;
    if (ZorvAuthGuard::isPublicRoute(toolkit::Navigator::instance().currentRoute()))
        return;
    ZorvSession::probe();  // a kick in its answer ends the session; the result itself is not needed
}

Future<Done> HomeController::loadData(std::optional<SessionRestoreSnapshot> prefetchedSession,
                                      std::function<std::optional<bool>()> shouldContinueRestore)
{
    // The empty continuation below matters for its capture: it keeps the loader alive while the
    // restore is pending.
    auto loader = std::make_shared<ZorvHomeSessionLoader>(this, std::move(prefetchedSession), std::move(shouldContinueRestore));
    return loader->restore().then(this, [loader](const Done&) {});
}

void HomeController::setAreaIdAndShopId(const Json& shop)
{
    ZorvShopExistCache::forget();
    ZorvShopSelection(this).applyShop(shop, QStringLiteral("sale"));
}

Future<Done> HomeController::persistSelectedShop(const Json& shop, const QString& scope)
{
    return ZorvShopSelection(this).persistSelectedShop(shop, scope);
}

void HomeController::setToken(const QString& value)
{
    if (m_token == value)
        return;
    m_token = value;
    emit tokenChanged();
}

void HomeController::setSaleShop(const Json& shop)
{
    if (m_saleShop == shop)
        return;
    m_saleShop = shop;
    emit saleShopChanged();
}

void HomeController::setItemShop(const Json& shop)
{
    if (m_itemShop == shop)
        return;
    m_itemShop = shop;
    emit itemShopChanged();
}

void HomeController::setDutyAreaId(long long id)
{
    if (m_dutyAreaId == id)
        return;
    m_dutyAreaId = id;
    emit dutyAreaIdChanged();
}

void HomeController::resetSessionMemory()
{
    // Slots of tokenChanged run here, while the shops and duty area still hold the old session's
    // values.
    setToken(QString());
    ZorvShopSelection(this).clearMemory();
    setDutyAreaId(-1);
    ZorvSessionToken::setLookedUp(false);
}

std::optional<long long> HomeController::userId() const
{
    // Still gives an id after resetSessionMemory, so this does not tell whether someone is signed
    // in; the token does.
    return userDetail ? userDetail->id : std::nullopt;
}
