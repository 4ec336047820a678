/*
 * Reads a damage report in three passes over the same JSON map: the shared document head, a table
 * of the report's own fields, then the goods lines, each through ScrapLine::fromJson. The model is
 * a local returned at the end, so an exception in any pass leaves the caller with no half-filled
 * report.
 */
#include "model/ScrapListModel.h"

#include "model/JsonFields.h"

namespace {

using JsonFields::Check;
// After the head; the totals and the area are checked, not kept.
const JsonFields::Table<ScrapListModel> scrapFields {
    {"status", Check::Integer}, {"totalNum", Check::Real}, {"totalAmount", Check::Real},
    {"memo", &ScrapListModel::memo},         {"setAreaName", Check::Text}, {"createTime", &ScrapListModel::createTime},
};

}  // namespace

ScrapLine ScrapLine::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ScrapLine line;
    line.id = integer(json, "id");
    line.goodsName = text(json, "goodsName");
    line.goodsSkuName = text(json, "goodsSkuName");
    line.lossAmount = real(json, "lossAmount");
    line.stockNum = real(json, "stockNum");
    line.price = real(json, "price");
    line.rebatePrice = real(json, "rebatePrice");
    return line;
}

ScrapListModel ScrapListModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ScrapListModel m;
    m.readHead(json);
    JsonFields::read(json, m, scrapFields);
    // When records yields nothing, detailDtos stays an empty vector, so a report without the key
    // looks the same as one with no lines.
    if (auto lines = records<ScrapLine>(json, "detailDtos", &ScrapLine::fromJson))
        m.detailDtos = std::move(*lines);
    return m;
}
