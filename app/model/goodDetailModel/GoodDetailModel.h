#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One goods line of an open order as "/m/zorvApp/receipt/getGoods" returns it. Reals accept whole
// numbers; the add-on groups must be a list.
struct GoodDetailModel {
    std::optional<QString> orderDetailId;
    std::optional<QString> skuName;
    std::optional<double> skuPrice;
    Json batchingCarList = Json::array();  // [{batchingName, detailCarList: [{detailName, price}]}]
    std::optional<double> number;
    std::optional<QString> memo;
    std::optional<double> rebateAmount;
    std::optional<double> rebatePerAmount;
    std::optional<double> bottomPrice;  // the floor price: the largest discount is skuPrice - bottomPrice
    std::optional<long long> type;      // 2: goods with several variants

    // Throws JsonRead::ParseError when the line cannot be read.
    static GoodDetailModel fromJson(const Json& json);
    QString toString() const;
};
