#pragma once

#include "model/JsonRead.h"
#include "model/StockDocHead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One stock count document as "getOne" answers it, and the body its completion sends back.
// Every field may be empty. The lines stay the service's own maps, so keys this client does not
// know go back unchanged and in order; the detail writes the differences into them.
struct StockDetailModel : StockDocHead {
    std::optional<QString> memo;
    std::optional<long long> type;
    std::optional<long long> status;      // 1 in progress, 2 completed
    std::optional<long long> finishTime;  // seconds since the epoch
    std::optional<long long> createTime;  // seconds since the epoch
    std::optional<Json> detailList;       // a list; its elements are the service's line maps

    using ParseError = JsonRead::ParseError;

    // Strict: an id sent as 7.0 or "7" fails, as does a detailList that is no list. The answer's
    // setAreaName must be a text if present; it is not kept.
    static StockDetailModel fromJson(const Json& json);
    // The 14 keys in the service's order, an empty field as null (never left out).
    Json toJson() const;
};
