#include "services/session/ZorvSession.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "http/ZorvAuthGuard.h"
#include "services/session/HomeController.h"
#include "services/session/ZorvSessionService.h"
#include "toolkit/Registry.h"

#include <QPointer>

namespace {

// Asks for the user's shops: the session holds unless the answer carries a kick code (a failed
// request counts as alive).
Future<bool> sessionAnswersShopList(const QString& token, long long tenantId, long long userId)
{
    if (token.isEmpty())
        return Future<bool>::ready(false);
    Json params = Json::object();
    params["sysTenantId"] = tenantId;
    params["userId"] = userId;
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/zorvApp/skuStock/shopList")), params)
        .then(nullptr, [](const Json& answer) { return !ZorvAuthGuard::isAuthKickCode(Json(ApiResult<>::fromDynamic(answer).code)); });
}

}  // namespace

Future<bool> ZorvSession::probe()
{
    HomeController* home = nullptr;
    try {
        home = toolkit::Registry::instance().tryFind<HomeController>();
    } catch (...) {
    }
    if (!home || home->token.isEmpty())
        return Future<bool>::ready(false);
    if (!home->userDetail || !home->userDetail->sysTenantId || !home->userDetail->id)
        return Future<bool>::ready(false);

    Promise<bool> out;
    QPointer<HomeController> guard(home);
    const QString token = home->token;
    sessionAnswersShopList(token, *home->userDetail->sysTenantId, *home->userDetail->id)
        .then(nullptr, [out, guard, token](const bool& alive) -> Future<Done> {
            if (alive) {
                // A kick handled during the request has emptied the token.
                out.resolve(guard && !guard->token.isEmpty());
                return Future<Done>::ready(Done {});
            }
            // The service refused the session. The client's kick check stands aside on "/login"
            // (the silent restore runs there), so end the session here unless it already ended.
            if (!guard || guard->token != token) {
                out.resolve(false);
                return Future<Done>::ready(Done {});
            }
            return ZorvSessionService::invalidate(token).then(nullptr, [out](const bool&) { out.resolve(false); });
        })
        .onError(nullptr, [out](std::exception_ptr) { out.resolve(false); });
    return out.future();
}
