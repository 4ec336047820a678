#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One goods line (one SKU of one goods item) of the inventory goods pickers and editors.
// The read is strict: a value of another type than stated (an id sent as text, a price sent as
// an integer) fails the whole read, and the list loaders mark the load as failed.
struct PurchaseGoodModel {
    std::optional<long long> goodsId;
    std::optional<QString> goodsName;
    std::optional<long long> goodsSkuId;
    std::optional<QString> goodsSkuName;
    std::optional<QString> sku;  // JSON key "goodsSkuSku"
    std::optional<long long> unit;
    std::optional<long long> type;  // 2 marks goods with several specifications
    std::optional<long long> goodsTypeId;
    std::optional<double> price;
    std::optional<double> stockNum;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError on a value of the wrong type. `reals`: whether price and stockNum also
    // take a whole number (the stock count screens' answers may write 7 for 7.0).
    static PurchaseGoodModel fromJson(const Json& json, JsonRead::Real reals = JsonRead::Real::Strict);
    Json toJson() const;
};
