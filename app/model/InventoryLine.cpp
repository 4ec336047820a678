/*
 * Turns the JSON lines of a stock document into records, one by one and in the order received,
 * stopping with an exception at the first bad one.
 */
#include "model/InventoryLine.h"

InventoryLine InventoryLine::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    InventoryLine line;
    line.goodsName = text(json, "goodsName");
    line.goodsSkuName = text(json, "goodsSkuName");
    line.sku = text(json, "sku");
    line.oldNum = real(json, "oldNum");
    line.changeNum = real(json, "changeNum");
    line.price = real(json, "price");
    line.totalAmount = real(json, "totalAmount");
    return line;
}

std::vector<InventoryLine> InventoryLine::listFromJson(const Json& list)
{
    // A null would otherwise iterate as empty, and a map would have its values read as lines.
    if (!list.is_array())
        throw JsonRead::ParseError("not a list of lines");
    std::vector<InventoryLine> lines;
    lines.reserve(list.size());
    for (const Json& entry : list)
        lines.push_back(fromJson(entry));
    return lines;
}
