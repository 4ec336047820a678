#include "services/session/ZorvSessionService.h"

#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "services/session/FifoQueue.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"

namespace {
FifoQueue& sessionQueue()
{
    static FifoQueue q;
    return q;
}

// The session signed in while the secure store could not keep it: it lives in memory only, and
// the store (which may still hold an older sign-in) is left as it is.
std::optional<SessionRestoreSnapshot>& runOnlySession()
{
    static std::optional<SessionRestoreSnapshot> s;
    return s;
}

// The client sits below this layer; it gets the local clear for its kick check when the library
// loads, so every user of the client (tests included) has kick handling without a start-up step.
[[maybe_unused]] const bool g_kickHandlingInstalled = [] {
    HttpsClient::setSessionInvalidator([](const QString& token) { return ZorvSessionService::invalidate(token); });
    return true;
}();
}  // namespace

HomeController* ZorvSessionService::_home()
{
    return toolkit::Registry::instance().tryFind<HomeController>();
}

template <class T>
Future<T> ZorvSessionService::_exclusive(std::function<Future<T>()> action)
{
    return sessionQueue().run<T>(std::move(action));  // no limit of its own: the store's operations have theirs
}

std::optional<SessionRestoreSnapshot> ZorvSessionService::sessionForThisRunOnly()
{
    return runOnlySession();
}

Future<bool> ZorvSessionService::_clearLocal(const QString& token)
{
    HomeController* home = _home();
    const QString current = home ? home->token : QString();
    if (!token.isEmpty() && !current.isEmpty() && token != current)
        return Future<bool>::ready(false);  // a newer session is held
    if (runOnlySession() && (token.isEmpty() || token == runOnlySession()->token)) {
        // Not stored: ending it is forgetting it here. A store that took it after all (its
        // write outlived the time limit) is asked to clear it too, without waiting on a keyring
        // that may still be away; an older sign-in in the store is not this session's to clear.
        SecureSessionStore::clearSession(runOnlySession()->token);
        runOnlySession().reset();
        return PreferencesUtil::removeData(QStringLiteral("dutyAreaId")).then(nullptr, [](const bool&) {
            if (HomeController* home = _home())
                home->resetSessionMemory();
            ZorvSessionToken::setLookedUp(false);
            return true;
        });
    }
    const auto given = token.isEmpty() ? std::nullopt : std::optional<QString>(token);
    return SecureSessionStore::clearSession(given).then(nullptr, [](const bool& cleared) -> Future<bool> {
        if (!cleared)
            return Future<bool>::ready(false);
        return PreferencesUtil::removeData(QStringLiteral("dutyAreaId")).then(nullptr, [](const bool&) {
            if (HomeController* home = _home())
                home->resetSessionMemory();
            ZorvSessionToken::setLookedUp(false);
            return true;
        });
    });
}

Future<bool> ZorvSessionService::invalidate(const QString& token)
{
    return _exclusive<bool>([token] { return _clearLocal(token); });
}

Future<Done> ZorvSessionService::logout()
{
    return _exclusive<Done>([] {
        HomeController* home = _home();
        const QString held = home ? home->token : QString();
        const Future<QString> token = held.isEmpty() ? ZorvSessionToken::bearerForRequest() : Future<QString>::ready(held);
        return token.then(nullptr, [](const QString& t) -> Future<Done> {
            HomeController* home = _home();
            const std::optional<long long> userId = home ? home->userId() : std::nullopt;
            if (!t.isEmpty() && userId) {
                // The service is told with the token captured here, but the user does not wait for
                // it: a stalled service must not keep the session alive on this machine. The
                // request runs on within the client's limits and its answer is not examined.
                Json params = Json::object();
                params["id"] = *userId;
                HttpsClient::postParams(HttpsClient::address(QStringLiteral("/zorvApp/login/logout")), params, false, t);
            }
            return _clearLocal(t).then(nullptr, [](const bool&) { return Done {}; });
        });
    });
}

Future<Done> ZorvSessionService::bindAuthenticatedSession(const Json& loginData, const QString& token)
{
    HomeController* home = _home();
    if (!home)
        return Future<Done>::ready(Done {});
    try {
        home->setToken(token);
        home->userDetail = UserDetail::fromJson(loginData);
    } catch (...) {
        return Future<Done>::failed(std::current_exception());
    }
    const QString info = QString::fromUtf8(JsonUtil::dump(loginData));
    runOnlySession().reset();
    // One change of the store: a kill can never leave a token without its user.
    Promise<Done> bound;
    Future<Done> stored = SecureSessionStore::setSession(token, info);
    stored.then(nullptr, [bound](const Done&) {
        ZorvSessionToken::setLookedUp(true);
        bound.resolve(Done {});
    });
    stored.onError(nullptr, [bound, token, info](std::exception_ptr) {
        // The store cannot keep it now (its key is not to be had, or it did not answer in time).
        // The user is signed in all the same, for this run: refusing would leave them nowhere
        // while the keyring stays away, and keeping it in another file would move it out of the
        // keyring's protection.
        HomeController* home = _home();
        if (home && home->token == token) {
            runOnlySession() = SessionRestoreSnapshot {token, info};
            ZorvSessionToken::setLookedUp(true);
            WindowToast::show(tr_(QStringLiteral("无法保存登录信息，下次需要重新登录")));
        }
        bound.resolve(Done {});
    });
    return bound.future();
}
