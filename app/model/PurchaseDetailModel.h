#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// A goods line of a purchase order.
struct PurchaseOrderLine {
    std::optional<QString> goodsName;
    std::optional<QString> goodsSkuName;
    std::optional<double> totalNum;    // ordered
    double totalAmount = 0;            // the line amount; a line without one fails the order
    std::optional<double> receiveNum;  // received so far
};

// A line of a receipt or return record.
struct PurchaseRecordLine {
    std::optional<QString> goodsName;
    std::optional<QString> goodsSkuName;
    std::optional<double> num;
    std::optional<double> totalAmount;
};

// A receipt (type 1) or return (type 2) record of a purchase order.
struct PurchaseRecord {
    std::optional<long long> id;
    std::optional<QString> code;
    std::optional<long long> type;
    std::optional<long long> createTime;  // seconds since the epoch
    std::optional<QString> userName;
    std::optional<QString> memo;
    std::vector<PurchaseRecordLine> lines;
    Json object;  // the record as the service sent it: what a return is made against
};

// One purchase order with its lines and records, as "getOne" answers it. Every key is optional
// except the two lists; a value of another kind than stated fails the read. Real fields also take
// integral numbers.
struct PurchaseDetailModel {
    std::optional<long long> id;
    std::optional<QString> code;
    std::optional<long long> shopId;
    std::optional<QString> shopName;
    std::optional<QString> supplierName;
    std::optional<long long> fackTime;
    std::optional<long long> planTime;
    std::optional<QString> userName;
    std::optional<double> totalNum;
    std::optional<long long> status;
    std::optional<QString> memo;
    std::vector<PurchaseOrderLine> detailList;
    std::vector<PurchaseRecord> reList;
    Json detailListJson = Json::array();  // the lines as sent, handed on to the return page

    using ParseError = JsonRead::ParseError;

    // Throws ParseError.
    static PurchaseDetailModel fromJson(const Json& json);
};
