/*
 * Converts one goods line between the service's JSON map and a struct of optionals. The caller's
 * choice of strict or lenient reals reaches price and stockNum alone. A value of the wrong kind
 * throws, so the caller gets a complete line or none.
 */
#include "model/PurchaseGoodModel.h"

#include "model/JsonWrite.h"

using JsonRead::integer;
using JsonRead::text;

PurchaseGoodModel PurchaseGoodModel::fromJson(const Json& json, JsonRead::Real reals)
{
    // Most inventory answers always write prices and stock as reals: there an integer is refused.
    const auto readReal = [reals](const Json& object, const char* key) { return JsonRead::real(object, key, reals); };
    if (!json.is_object())
        throw ParseError("not a map");
    PurchaseGoodModel m;
    m.goodsId = integer(json, "goodsId");
    m.goodsName = text(json, "goodsName");
    m.goodsSkuId = integer(json, "goodsSkuId");
    m.goodsSkuName = text(json, "goodsSkuName");
    m.sku = text(json, "goodsSkuSku");
    m.unit = integer(json, "unit");
    m.type = integer(json, "type");
    m.goodsTypeId = integer(json, "goodsTypeId");
    m.price = readReal(json, "price");
    m.stockNum = readReal(json, "stockNum");
    // The call is made for its exception: a wrong kind fails the line, although toJson has nothing
    // to write back for this key.
    integer(json, "isProduce");  // checked, not kept
    return m;
}

Json PurchaseGoodModel::toJson() const
{
    Json j = Json::object();
    // An absent field is still written, as null, so the map always has the same ten keys.
    auto put = [&j](const char* key, const auto& value) { JsonWrite::optional(j, key, value); };
    put("goodsId", goodsId);
    put("goodsName", goodsName);
    put("goodsSkuId", goodsSkuId);
    put("goodsSkuName", goodsSkuName);
    put("goodsSkuSku", sku);
    put("unit", unit);
    put("type", type);
    put("goodsTypeId", goodsTypeId);
    put("price", price);
    put("stockNum", stockNum);
    return j;
}
