#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One stock transfer as its detail page shows it: the transfer with its goods lines and the
// receipts the destination shop has recorded. Every key may be missing or null; a present value
// of another kind fails the whole read. Real fields also take integral numbers.
struct AllocateDetailModel {
    // A goods line of the transfer, or a line of one receipt.
    struct Line {
        std::optional<QString> goodsName;
        std::optional<QString> goodsSkuName;
        std::optional<double> totalNum;    // quantity sent (transfer lines)
        std::optional<Json> receiveNum;    // quantity received, as the service wrote it (receipt lines)
    };
    struct Receipt {
        std::optional<QString> code;
        std::optional<long long> createTime;  // seconds since the epoch
        std::optional<QString> userName;
        std::optional<QString> memo;
        std::vector<Line> detailDtos;
    };

    std::optional<long long> id;
    std::optional<QString> code;
    std::optional<QString> sShopName;
    std::optional<long long> eShopId;
    std::optional<QString> eShopName;
    std::optional<long long> changeTime;  // seconds since the epoch
    std::optional<QString> userName;
    std::optional<QString> memo;
    std::optional<double> totalNum;
    std::vector<Line> stockInOutDetails;
    std::vector<Receipt> reList;  // empty when the service sent none

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static AllocateDetailModel fromJson(const Json& json);
};
