#pragma once

#include "http/ApiResult.h"
#include "http/CancelToken.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One page of the unpaid order list as the service answers it.
struct ZorvUnpaidListResponse {
    ApiResult<> result;
    std::optional<long long> totalcount;  // an integer, or a text of digits; absent otherwise

    static ZorvUnpaidListResponse fromRaw(const Json& answer);
};

// The open tickets of a shop ("/m/zorvApp/receipt/...").
namespace ZorvReceiptRepository {

// POST "/m/zorvApp/receipt/unpaid" with {pageNum, pageSize 20, setAreaId, shopId, sysTenantId,
// queryText} in that order; a cancelled request reads as code -1.
Future<ZorvUnpaidListResponse> fetchUnpaidPage(const std::optional<CancelToken>& cancelToken, int pageNum, const QString& queryText,
                                               long long areaId, long long shopId, long long tenantId);

}  // namespace ZorvReceiptRepository
