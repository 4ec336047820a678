#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One line of a purchase order as the receiving list gives it. Every key may be missing or null;
// a value of another kind fails the read, and the whole load with it. `cost` must be written
// with a point: an integral cost fails (the service always sends prices as reals); the
// quantities also take integers.
struct PurchaseAcceptModel {
    std::optional<long long> stockPurchaseDetailId;
    std::optional<long long> goodsId;
    std::optional<QString> goodsName;
    std::optional<long long> goodsSkuId;
    std::optional<long long> type;
    std::optional<long long> unit;
    std::optional<QString> goodsSkuName;
    std::optional<QString> sku;
    std::optional<double> cost;
    std::optional<double> totalNum;
    std::optional<double> receiveNum;

    using ParseError = JsonRead::ParseError;

    // What is still to arrive: ordered minus received, never below 0.
    double remaining() const;

    // Throws ParseError.
    static PurchaseAcceptModel fromJson(const Json& json);
};
