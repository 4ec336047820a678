/*
 * Reads transfer lines from the service's JSON for receiving goods, and works out how much of a
 * line is still open. Reading is all or nothing: one bad field or entry throws and no list is
 * returned.
 */
#include "model/AllocateAcceptModel.h"

#include "toolkit/Decimal.h"

#include <algorithm>

// Absent quantities count as 0: a total of 5 with nothing received gives 5, while 5 against 7
// gives -2, raised to 0.
double AllocateAcceptModel::remaining() const
{
    // In decimal: 3.3 ordered and 1.1 received leave 2.2, not 2.1999999999999997.
    return std::max(0.0, (Decimal::of(totalNum.value_or(0)) - Decimal::of(receiveNum.value_or(0))).toDouble());
}

AllocateAcceptModel AllocateAcceptModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    AllocateAcceptModel line;
    line.id = integer(json, "id");
    line.type = integer(json, "type");
    line.goodsName = text(json, "goodsName");
    line.goodsSkuId = integer(json, "goodsSkuId");
    line.goodsSkuName = text(json, "goodsSkuName");
    line.sku = text(json, "sku");
    line.cost = real(json, "cost");
    line.totalNum = real(json, "totalNum");
    line.receiveNum = real(json, "receiveNum");
    line.unit = integer(json, "unit");
    return line;
}

std::vector<AllocateAcceptModel> AllocateAcceptModel::listFromJson(const Json& list)
{
    // Checked first because iterating a JSON null visits nothing and would pass for an empty list.
    if (!list.is_array())
        throw JsonRead::ParseError("not a list of lines");
    std::vector<AllocateAcceptModel> lines;
    lines.reserve(list.size());
    for (const Json& entry : list)
        lines.push_back(fromJson(entry));
    return lines;
}
