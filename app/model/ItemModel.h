#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One row of the item stock list: an item with its stock, or with its SKU entries.
struct ItemModel {
    std::optional<long long> goodsId;
    std::optional<QString> goodsName;
    std::optional<QString> goodsSkuName;
    std::optional<long long> goodsTypeId;
    std::optional<long long> color;
    std::optional<double> stock;
    std::optional<long long> type;
    std::optional<Json> childList;  // SKU entries {"goodsSkuName", "stock", …} as received

    // Reads a row leniently: a missing or mistyped field is absent.
    static ItemModel fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ItemModel&) const = default;
};
