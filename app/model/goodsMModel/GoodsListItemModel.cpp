/*
 * Converts one goods row between JSON and its struct, in both directions by hand, so a new field
 * has to be added to fromJson and toJson alike. Most fields are optionals, but showType and color
 * always hold a number.
 */
#include "model/goodsMModel/GoodsListItemModel.h"

#include "model/JsonRead.h"
#include "model/JsonWrite.h"

GoodsListItemModel GoodsListItemModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw JsonRead::ParseError("goods row is not a map");
    GoodsListItemModel m;
    m.id = JsonRead::integer(json, "id");
    m.name = JsonRead::text(json, "name");
    m.type = JsonRead::integer(json, "type");
    m.sku = JsonRead::text(json, "sku");
    m.picUrl = JsonRead::text(json, "picUrl");
    m.unit = JsonRead::integer(json, "unit");
    m.barCode = JsonRead::text(json, "barCode");
    m.price = JsonRead::real(json, "price");
    m.stockNum = JsonRead::real(json, "stockNum");
    m.showType = JsonRead::integer(json, "showType").value_or(1);
    // Only a missing or null value becomes 1. A sent number is kept as it is, even 0 or 9, because
    // no range is applied here.
    m.color = JsonRead::integer(json, "color").value_or(1);
    m.isSall = JsonRead::integer(json, "isSall");
    m.skuNum = JsonRead::integer(json, "skuNum");
    return m;
}

Json GoodsListItemModel::toJson() const
{
    Json j = Json::object();
    auto put = [&j](const char* key, const auto& value) { JsonWrite::optional(j, key, value); };
    put("id", id);
    put("name", name);
    put("type", type);
    put("sku", sku);
    put("picUrl", picUrl);
    put("unit", unit);
    put("barCode", barCode);
    put("price", price);
    put("stockNum", stockNum);
    // These two are plain numbers and never go out as null: a row read without showType is written
    // back with 1.
    j["showType"] = showType;
    j["color"] = color;
    put("isSall", isSall);
    put("skuNum", skuNum);
    return j;
}
