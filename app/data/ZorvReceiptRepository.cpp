/*
 * Requests one page of unpaid orders and converts the answer. fetchUnpaidPage() builds the body
 * and posts it, and its continuation passes the JSON to fromRaw(). There the result and the total
 * are read separately, so an unusable total leaves the result intact.
 */
#include "data/ZorvReceiptRepository.h"

#include "http/HttpsClient.h"

ZorvUnpaidListResponse ZorvUnpaidListResponse::fromRaw(const Json& answer)
{
    ZorvUnpaidListResponse r;
    r.result = ApiResult<>::fromDynamic(answer);
    // Looking up a key on a constant JSON value requires that the key exists, so this check must
    // come before the read below.
    if (!answer.is_object() || !answer.contains("totalcount"))
        return r;
    const Json& total = answer["totalcount"];
    if (total.is_number_integer()) {
        r.totalcount = total.get<long long>();
    } else if (total.is_string()) {
        bool ok = false;
        // The whole text has to be a number: "12" gives 12, while "12a" leaves the total absent
        // rather than zero.
        const long long n = QString::fromStdString(total.get<std::string>()).toLongLong(&ok);
        if (ok)
            r.totalcount = n;
    }
    return r;
}

namespace ZorvReceiptRepository {

Future<ZorvUnpaidListResponse> fetchUnpaidPage(const std::optional<CancelToken>& cancelToken, int pageNum, const QString& queryText,
                                               long long areaId, long long shopId, long long tenantId)
{
    Json body = Json::object();
    body["pageNum"] = pageNum;
    body["pageSize"] = 20;
    body["setAreaId"] = areaId;
    body["shopId"] = shopId;
    body["sysTenantId"] = tenantId;
    body["queryText"] = queryText.toStdString();
    PostOptions options;
    options.data = body;
    options.cancelToken = cancelToken;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/receipt/unpaid")), std::move(options))
        .then(nullptr, [](const Json& answer) { return ZorvUnpaidListResponse::fromRaw(answer); });
}

}  // namespace ZorvReceiptRepository
