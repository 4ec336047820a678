#include "services/session/ZorvSessionService.h"

#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "services/session/FifoQueue.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Registry.h"

namespace {
FifoQueue& sessionQueue()
{
    static FifoQueue q;
    return q;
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

Future<bool> ZorvSessionService::_clearLocal(const QString& token)
{
    HomeController* home = _home();
    const QString current = home ? home->token : QString();
    if (!token.isEmpty() && !current.isEmpty() && token != current)
        return Future<bool>::ready(false);  // a newer session is held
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
    // One change of the store: a kill can never leave a token without its user.
    return SecureSessionStore::setSession(token, info).then(nullptr, [](const Done&) { ZorvSessionToken::setLookedUp(true); });
}
