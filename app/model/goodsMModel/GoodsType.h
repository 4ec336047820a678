#pragma once

#include "toolkit/Json.h"

#include <QString>

// One entry of the goods list's category filter: -1 all goods, 0 goods without a category,
// else the service's category id.
struct GoodsType {
    long long typeId = -1;
    QString typeName;

    // Reads {typeId, typeName, orderNum}; all three must be present and of their kind
    // (JsonRead::ParseError otherwise); orderNum is checked, not kept.
    static GoodsType fromMap(const Json& json);
    bool operator==(const GoodsType&) const = default;
};
