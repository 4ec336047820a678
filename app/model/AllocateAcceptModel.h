#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One goods line of a stock transfer as the receiving screen reads it: what was sent, what has
// been received so far, and what a receipt sends back. A present value of another kind fails the
// read; real fields also take integral numbers.
struct AllocateAcceptModel {
    std::optional<long long> id;  // the transfer line, sent back as stockInOutDetailId
    std::optional<long long> type;
    std::optional<QString> goodsName;
    std::optional<long long> goodsSkuId;
    std::optional<QString> goodsSkuName;
    std::optional<QString> sku;
    std::optional<double> cost;
    std::optional<double> totalNum;
    std::optional<double> receiveNum;
    std::optional<long long> unit;

    // What may still be received: never below 0, so a line received beyond its total is settled.
    double remaining() const;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static AllocateAcceptModel fromJson(const Json& json);
    // Every element of a list; throws ParseError when it is not a list of maps.
    static std::vector<AllocateAcceptModel> listFromJson(const Json& list);
};
