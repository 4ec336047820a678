#pragma once

#include "model/InventoryLine.h"
#include "model/JsonRead.h"
#include "model/StockDocHead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// A production or disassembly document as its detail reads it. Every key may be missing or
// null; a present value of another kind fails the read. Reals also take whole numbers.
struct ProduceDetailModel : StockDocHead {
    std::optional<long long> type;
    std::optional<double> totalNum;
    std::optional<QString> memo;
    std::optional<long long> createTime;  // seconds since the epoch
    std::optional<QString> setAreaName;
    // The goods lines in the service's order: a line's "cost" is read as its price and its
    // "totalNum" as its quantity (changeNum).
    std::vector<InventoryLine> detailList;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static ProduceDetailModel fromJson(const Json& json);
};
