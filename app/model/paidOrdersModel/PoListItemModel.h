#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One paid order of the paid order list, from one order map of "/m/zorvApp/paid/list".
struct PoListItemDetailModel {
    std::optional<QString> ordersId;
    QString code;                      // "" when absent
    std::optional<double> totalAmount;  // lenient: a text of digits counts, anything else is none
    std::optional<QString> prepareCode;
    long long createTime = 0;          // epoch seconds or milliseconds, as the service sent it
    double credit = 0;                 // lenient as totalAmount; 0 when none

    // Throws JsonRead::ParseError on an id, prepare code or time of the wrong kind.
    static PoListItemDetailModel fromJson(const Json& json);
};
