/*
 * Turns one category map into a GoodsType and refuses an entry that lacks one of its three keys.
 */
#include "model/goodsMModel/GoodsType.h"

#include "model/JsonRead.h"

GoodsType GoodsType::fromMap(const Json& json)
{
    const auto id = JsonRead::integer(json, "typeId");
    const auto name = JsonRead::text(json, "typeName");
    const auto order = JsonRead::integer(json, "orderNum");
    // Tests presence, not value: typeId 0 and orderNum 0 pass.
    if (!id || !name || !order)
        throw JsonRead::ParseError("category entry without typeId, typeName or orderNum");
    return GoodsType {*id, *name};
}
