#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One open (unpaid) order of the unpaid order list. Values must be of their kind or absent; an
// amount written as a whole number (7) is read as the real it is.
struct NoPaidDetail {
    std::optional<QString> ordersId;
    std::optional<QString> ordersName;
    std::optional<double> amount;
    std::optional<QString> prepareCode;
    std::optional<QString> tableName;
    std::optional<QString> timeStr;

    // Throws JsonRead::ParseError on a value of the wrong kind.
    static NoPaidDetail fromJson(const Json& json);
};

// One day of the answer: "yyyy-MM-dd d" (d: 0 Sunday .. 6 Saturday) and its orders in order.
struct NoPaidModel {
    QString dateStr;
    std::vector<NoPaidDetail> zorvReceiptList;

    // Throws JsonRead::ParseError when the day has no list of order maps.
    static NoPaidModel fromJson(const Json& json);
};
