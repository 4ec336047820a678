#pragma once

#include "model/JsonRead.h"
#include "model/StockDocHead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One goods line of a saved damage report: what was written off, at which prices, and the line
// id its photos are looked up by. Every key may be missing or null; a present value of another
// kind fails the read. Numbers take integral and decimal values alike.
struct ScrapLine {
    std::optional<long long> id;
    std::optional<QString> goodsName;
    std::optional<QString> goodsSkuName;
    std::optional<double> lossAmount;   // the value lost
    std::optional<double> stockNum;     // the quantity lost
    std::optional<double> price;        // the full price
    std::optional<double> rebatePrice;  // the price the damaged goods still count at

    using ParseError = JsonRead::ParseError;
    static ScrapLine fromJson(const Json& json);
};

// One damage report, as both its list and its detail answer send it. Every key may be missing
// or null; a present value of another kind fails the read (and with it the page that held it).
struct ScrapListModel : StockDocHead {
    std::optional<QString> memo;
    std::optional<long long> createTime;  // seconds since the epoch
    std::vector<ScrapLine> detailDtos;

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static ScrapListModel fromJson(const Json& json);
};
