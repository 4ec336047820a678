/*
 * Fetches a user's shops, and reuses that same request to find out whether the session is still
 * accepted.
 */
#include "data/ZorvShopRepository.h"

#include "http/HttpsClient.h"
#include "http/ZorvAuthGuard.h"

Future<ApiResult<>> ZorvShopRepository::fetchShops(long long tenantId, long long userId)
{
    Json params = Json::object();
    params["sysTenantId"] = tenantId;
    params["userId"] = userId;
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/zorvApp/skuStock/shopList")), params)
        .then(nullptr, [](const Json& answer) { return ApiResult<>::fromDynamic(answer); });
}

Future<bool> ZorvShopRepository::isSessionAlive(const QString& token, long long tenantId, long long userId)
{
    // Without a token the answer is known, so no request is sent.
    if (token.isEmpty())
        return Future<bool>::ready(false);
    // Only a code that isAuthKickCode() recognises ends the session; other failures still count as
    // alive.
    return fetchShops(tenantId, userId).then(nullptr, [](const ApiResult<>& result) {
        return !ZorvAuthGuard::isAuthKickCode(Json(result.code));
    });
}
