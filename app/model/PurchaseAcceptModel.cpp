/*
 * Reads one line of a purchase order from JSON and works out how much of it is still to arrive.
 */
#include "model/PurchaseAcceptModel.h"

#include "toolkit/Decimal.h"

#include <algorithm>

// An absent quantity counts as 0, and a surplus is cut off: 10 ordered and 12 received give 0, not
// -2.
double PurchaseAcceptModel::remaining() const
{
    // In decimal: 3.3 ordered and 1.1 received leave 2.2, not 2.1999999999999997.
    return std::max(0.0, (Decimal::of(totalNum.value_or(0)) - Decimal::of(receiveNum.value_or(0))).toDouble());
}

PurchaseAcceptModel PurchaseAcceptModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    PurchaseAcceptModel m;
    m.stockPurchaseDetailId = integer(json, "stockPurchaseDetailId");
    m.goodsId = integer(json, "goodsId");
    m.goodsName = text(json, "goodsName");
    m.goodsSkuId = integer(json, "goodsSkuId");
    m.type = integer(json, "type");
    m.unit = integer(json, "unit");
    m.goodsSkuName = text(json, "goodsSkuName");
    m.sku = text(json, "sku");
    // The strict form refuses an integer: 12.0 is read, 12 throws.
    m.cost = real(json, "cost", Real::Strict);
    m.totalNum = real(json, "totalNum");
    m.receiveNum = real(json, "receiveNum");
    return m;
}
