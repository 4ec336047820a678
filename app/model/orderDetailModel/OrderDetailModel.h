#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One open order as "/m/zorvApp/receipt/getOne" returns it. Every key is read with its kind (a
// whole number is accepted as a real); the goods, tax and fee lists must be present and are kept
// as the service's maps.
struct OrderDetailModel {
    std::optional<QString> id;
    std::optional<QString> tables;
    std::optional<QString> userName;
    std::optional<QString> name;
    std::optional<QString> memo;
    std::optional<double> totalAmount;
    long long createTime = 0;
    std::optional<QString> originalAmount;  // a decimal number as text
    Json detailReceipts = Json::array();
    Json ordersDetailTaxs = Json::array();
    Json ordersFeeTypes = Json::array();

    // Throws JsonRead::ParseError when the data cannot be read.
    static OrderDetailModel fromJson(const Json& json);
};
