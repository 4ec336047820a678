#include "model/PurchaseAcceptModel.h"

#include <algorithm>

double PurchaseAcceptModel::remaining() const
{
    return std::max(0.0, totalNum.value_or(0) - receiveNum.value_or(0));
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
    m.cost = real(json, "cost", Real::Strict);
    m.totalNum = real(json, "totalNum");
    m.receiveNum = real(json, "receiveNum");
    return m;
}
