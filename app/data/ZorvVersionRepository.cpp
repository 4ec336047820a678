/*
 * Posts the caller's body to the version endpoint and turns the JSON answer into a typed result
 * once it arrives.
 */
#include "data/ZorvVersionRepository.h"

#include "http/HttpsClient.h"

Future<ApiResult<ApiPayload::Object>> ZorvVersionRepository::uploadVersionCheck(const Json& body)
{
    PostOptions options;
    options.data = body;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/version/versionUpload")), options)
        .then(nullptr, [](const Json& answer) { return ApiResult<ApiPayload::Object>::fromDynamic(answer); });
}
