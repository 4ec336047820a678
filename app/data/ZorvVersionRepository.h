#pragma once

#include "http/ApiResult.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"

// Reports the running version; the answer may offer a newer build.
class ZorvVersionRepository {
public:
    static Future<ApiResult<ApiPayload::Object>> uploadVersionCheck(const Json& body);
};
