/*
 * Reads a stock count document and writes it back through one field table, after the head that
 * StockDocHead handles. Sharing the table keeps the keys of both directions the same.
 */
#include "model/StockDetailModel.h"

#include "model/JsonFields.h"

namespace {

// After the head; the answer's setAreaName must be a text if present, and is not kept.
const JsonFields::Table<StockDetailModel> stockFields {
    {"memo", &StockDetailModel::memo},
    {"type", &StockDetailModel::type},
    {"status", &StockDetailModel::status},
    {"finishTime", &StockDetailModel::finishTime},
    {"createTime", &StockDetailModel::createTime},
    {"detailList", JsonFields::AsList<StockDetailModel> {&StockDetailModel::detailList}},
    {"setAreaName", JsonFields::Check::Text},
};

}  // namespace

StockDetailModel StockDetailModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw ParseError("not a map");
    StockDetailModel m;
    m.readHead(json);
    JsonFields::read(json, m, stockFields);
    return m;
}

Json StockDetailModel::toJson() const
{
    Json j = Json::object();
    // The head goes first to keep the service's key order. Its 8 keys and the 6 table entries
    // bound to members make 14; setAreaName has no member to write from.
    writeHead(j);
    JsonFields::write(j, *this, stockFields);
    return j;
}
