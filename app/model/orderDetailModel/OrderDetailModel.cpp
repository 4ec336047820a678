/*
 * Reads one open order in a single pass over its keys, and any bad value abandons the whole model.
 * Some keys are read only for their check, and their values are dropped.
 */
#include "model/orderDetailModel/OrderDetailModel.h"

#include "model/JsonRead.h"

namespace {
// Returns a copy of the list once every item is known to be a map; an empty list passes, a missing
// one throws.
Json requiredMaps(const Json& json, const char* key)
{
    const auto list = JsonRead::list(json, key);
    if (!list)
        throw JsonRead::ParseError(std::string("missing list: ") + key);
    for (const Json& item : *list)
        if (!item.is_object())
            throw JsonRead::ParseError(std::string("not a map in list: ") + key);
    return *list;
}
}  // namespace

OrderDetailModel OrderDetailModel::fromJson(const Json& j)
{
    using namespace JsonRead;
    OrderDetailModel m;
    m.id = text(j, "id");
    // The result is dropped on purpose: a number here still fails the read.
    text(j, "setAreaName");
    text(j, "shopName");
    m.tables = text(j, "tables");
    m.userName = text(j, "userName");
    text(j, "code");
    text(j, "prepareCode");
    m.name = text(j, "name");
    integer(j, "type");
    m.memo = text(j, "memo");
    m.totalAmount = real(j, "totalAmount");
    integer(j, "payStatus");
    text(j, "memberName");
    m.createTime = integer(j, "createTime").value_or(0);
    text(j, "totalRebateAmount");
    text(j, "credit");
    m.originalAmount = text(j, "originalAmount");
    m.detailReceipts = requiredMaps(j, "detailReceipts");
    m.ordersDetailTaxs = requiredMaps(j, "ordersDetailTaxs");
    m.ordersFeeTypes = requiredMaps(j, "ordersFeeTypes");
    // Only the list itself is required; its items are neither checked nor kept.
    if (!list(j, "refundReceipts"))
        throw ParseError("missing list: refundReceipts");
    return m;
}
