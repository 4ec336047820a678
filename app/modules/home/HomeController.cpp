/*
 * Holds the session state of the running app and hands the larger jobs to helpers: restoring goes
 * to a loader, shop changes to ZorvShopSelection. While open, it is registered as the host of the
 * session token and probes the session when the app returns to the foreground.
 */
#include "modules/home/HomeController.h"

#include "routes/ZorvMenuPermit.h"
#include "services/session/ZorvHomeSessionLoader.h"
#include "services/session/ZorvSession.h"
#include "services/session/ZorvShopSelection.h"
#include "toolkit/Navigator.h"
#include "utils/ZorvShopExistCache.h"

#include <QGuiApplication>

HomeController::~HomeController()
{
    // Repeats the step from onClose(), so the token class keeps no pointer to a destroyed host if
    // onClose() did not run.
    ZorvSessionToken::unregisterHost(this);
}

void HomeController::onInit()
{
    ZorvSessionToken::registerHost(this);
    // The cast fails when only a QCoreApplication is running; there are then no state changes to
    // follow and `m_lifecycle` stays unconnected.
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
    // Only a return to the foreground with a token present leads to a probe; without a token there
    // is no session to check.
    if (state != Qt::ApplicationActive || token.isEmpty())
        return;
    if (ZorvAuthGuard::isPublicRoute(toolkit::Navigator::instance().currentRoute()))
        return;
    ZorvSession::probe();  // a kick in its answer ends the session; the result itself is not needed
}

Future<Done> HomeController::loadData(std::optional<SessionRestoreSnapshot> prefetchedSession,
                                      std::function<std::optional<bool>()> shouldContinueRestore)
{
    // The continuation's capture keeps the loader alive until the asynchronous restore has
    // finished; its empty body is intentional.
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

void HomeController::resetSessionMemory()
{
    token.clear();
    ZorvShopSelection(this).clearMemory();
    dutyAreaId = -1;
    ZorvSessionToken::setLookedUp(false);
}

// Empty while no user detail is loaded, and also when the loaded detail has no id.
std::optional<long long> HomeController::userId() const
{
    return userDetail ? userDetail->id : std::nullopt;
}
