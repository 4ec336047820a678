#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One goods line of a saved stock document, as the detail pages read it from the document's
// line list. Every key may be missing or null; a present value of another kind fails the read.
// Numbers take integral and decimal values alike.
struct InventoryLine {
    std::optional<QString> goodsName;
    std::optional<QString> goodsSkuName;
    std::optional<QString> sku;
    std::optional<double> oldNum;       // stock before the change
    std::optional<double> changeNum;    // quantity changed
    std::optional<double> price;
    std::optional<double> totalAmount;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static InventoryLine fromJson(const Json& json);
    // Every map of a line list; throws ParseError when the value is not a list of maps.
    static std::vector<InventoryLine> listFromJson(const Json& list);
};
