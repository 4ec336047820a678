#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One price row of the price editor: the price of one SKU in the fixed list, the minimum list or
// one tier of the floating or tiered lists. The loaded values stay as the service sent them; the
// editor works on the three texts. Reading fails (JsonRead::ParseError) on a value of the wrong kind.
struct GoodsPriceItem {
    std::optional<long long> id;  // absent on rows added in the editor and on minimum rows
    std::optional<QString> name;  // SKU name, or the goods name for single-SKU goods
    std::optional<long long> shop_id;
    std::optional<long long> goods_sku_id;
    std::optional<long long> type;  // 1 fixed, 2 floating, 3 tiered; absent on minimum rows
    std::optional<Json> b_num;      // numbers kept as sent: 12 apart from 12.0
    std::optional<Json> e_num;      // absent: the tier is open-ended
    std::optional<Json> price;      // on a minimum row the minimum price
    std::optional<long long> is_checked;
    std::optional<long long> update_time;  // seconds since the epoch
    std::optional<long long> create_time;
    QString price_str;
    QString b_num_str;
    QString e_num_str;
    // A tier's deleted mark; only the first row of a tier carries it.
    bool flag = false;
    // Markers (no JSON key): the quantity marker of a tier's first row, which on a minimum row
    // marks its minimum price; the price marker of a fixed row.
    bool quantityError = false;
    bool priceError = false;
    // On the first row of a list or tier: its per-SKU rows are unfolded.
    bool expanded = false;

    // From a map with the keys of toJson; the texts come from the loaded numbers.
    static GoodsPriceItem fromJson(const Json& json);
    // id, name, shop_id, goods_sku_id, type, b_num, e_num, price, is_checked, update_time,
    // create_time, flag, price_str, b_num_str, e_num_str; no markers, no `expanded`.
    Json toJson() const;
    bool operator==(const GoodsPriceItem&) const = default;
};
