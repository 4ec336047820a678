#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One row of the goods list as the service sends it; also the route argument of the goods and
// price editors. Reading fails (JsonRead::ParseError) on a value of the wrong kind.
struct GoodsListItemModel {
    std::optional<long long> id;
    std::optional<QString> name;
    std::optional<long long> type;  // 1 one SKU, 2 several SKUs, 3 cost kept by the service
    std::optional<QString> sku;
    std::optional<QString> picUrl;
    std::optional<long long> unit;
    std::optional<QString> barCode;
    std::optional<double> price;
    std::optional<double> stockNum;
    long long showType = 1;  // 1 colour, 2 picture
    long long color = 1;     // 1-based among the 8 category colours
    std::optional<long long> isSall;
    std::optional<long long> skuNum;

    static GoodsListItemModel fromJson(const Json& json);
    // The 13 keys in the service's order; an absent field is written as null.
    Json toJson() const;
    bool operator==(const GoodsListItemModel&) const = default;
};
