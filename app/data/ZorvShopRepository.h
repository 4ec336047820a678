#pragma once

#include "http/ApiResult.h"
#include "toolkit/Future.h"

#include <QString>

// The user's shops, used to ask the service whether a session still holds.
class ZorvShopRepository {
public:
    static Future<ApiResult<>> fetchShops(long long tenantId, long long userId);
    // Alive unless the answer carries a kick code (a failed request counts as alive).
    static Future<bool> isSessionAlive(const QString& token, long long tenantId, long long userId);
};
