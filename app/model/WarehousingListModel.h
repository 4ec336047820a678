#pragma once

#include "model/JsonRead.h"
#include "model/StockDocHead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One stock-change document (a goods receipt or a loss): a row of their lists and the document
// of their detail pages. Every key may be missing or null; a present value of another kind than
// stated fails the read, and the list page or detail load that held it counts as failed.
// Real fields also take integral numbers: the service writes a whole quantity as 12.
struct WarehousingListModel : StockDocHead {
    std::optional<double> totalNum;
    std::optional<QString> memo;
    std::optional<long long> createTime;  // seconds since the epoch
    std::optional<QString> setAreaName;
    // The document's lines as the service sent them (a list of maps); read by InventoryLine.
    Json changeDetails = Json::array();

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static WarehousingListModel fromJson(const Json& json);
};
