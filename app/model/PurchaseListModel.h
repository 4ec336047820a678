#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One purchase order as the order list gives it. Every key may be missing or null; a present
// value of another kind than stated fails the read, and with it the list page. Real fields also
// take integral numbers (the service writes a whole amount as 12).
struct PurchaseListModel {
    std::optional<long long> id;
    std::optional<QString> code;
    std::optional<QString> shopName;
    std::optional<QString> supplierName;
    std::optional<long long> fackTime;  // purchase day: local midnight, seconds since the epoch
    std::optional<long long> planTime;  // expected day
    std::optional<double> receiveNum;
    std::optional<long long> status;    // 1 pending, 2 partly received, 3 completed, 4 cancelled
    std::optional<double> totalAmount;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static PurchaseListModel fromJson(const Json& json);
};
