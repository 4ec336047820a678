/*
 * Reads and writes the eight head keys of a stock document through a single table, so a key added
 * there takes part in both directions, written at its place in the order.
 */
#include "model/StockDocHead.h"

#include "model/JsonFields.h"

namespace {

using H = StockDocHead;
const JsonFields::Table<H> headFields {
    {"id", &H::id},         {"userDutyId", &H::userDutyId}, {"sysTenantId", &H::sysTenantId}, {"code", &H::code},
    {"shopId", &H::shopId}, {"shopName", &H::shopName},     {"userId", &H::userId},           {"userName", &H::userName},
};

}  // namespace

void StockDocHead::readHead(const Json& json)
{
    JsonFields::read(json, *this, headFields);
}

void StockDocHead::writeHead(Json& object) const
{
    JsonFields::write(object, *this, headFields);
}
