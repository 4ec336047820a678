/*
 * Holds a paid order as nested records whose field types double as the reading rules: OptText
 * takes texts, OptNumber takes numbers. PoDetailModel::fromJson is the entry for a whole order and
 * calls the fromJson of the records below it. Inner records are declared before the ones that hold
 * them, and that order must be kept.
 */
#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <vector>

// One paid order as "/m/zorvApp/paid/getOne" returns it, read strictly: texts must be texts,
// numbers numbers (kept as received, so 12 and 12.0 print apart), lists lists of maps; a value of
// another kind fails the whole read (JsonRead::ParseError). A missing or null key leaves its field
// absent, lists too, so an absent list and an empty one stay apart.
using OptText = std::optional<QString>;
using OptNumber = std::optional<Json>;

// One goods row. amount and strAmount are texts while price, cost and the rebates are numbers, so
// code that calculates with both must convert the texts first.
struct DetailReceipts {
    OptText id, ordersId;
    OptNumber goodsId;
    OptText goodsName;
    OptNumber goodsTypeId;
    OptText goodsTypeName;
    OptNumber goodsSkuId;
    OptText goodsSkuName, batchingDetailNames, sku;
    OptNumber showType;
    OptText picUrl;
    OptNumber color, shape, cost, price, totalNum, type;
    OptText amount, strAmount;
    OptNumber rebateAmount, rebatePerAmount;
    static DetailReceipts fromJson(const Json& json);
};

// One tax row, tied by ordersId and ordersDetailId, both texts; its amount is a number.
struct OrdersDetailTaxs {
    OptText id, ordersId, ordersDetailId;
    OptNumber setTaxId;
    OptText name;
    OptNumber taxRate, taxType, amount, updateTime, createTime;
    static OrdersDetailTaxs fromJson(const Json& json);
};

// One fee row of the order; it carries ordersId but no ordersDetailId, unlike the tax and discount
// rows.
struct OrdersFeeTypes {
    OptText id, ordersId;
    OptNumber setFeeTypeId, type, isSelf;
    OptText name;
    OptNumber taxRate, amount, isReturn, updateTime, createTime;
    static OrdersFeeTypes fromJson(const Json& json);
};

// One discount, not a list despite its name; the list is the member of PoDetailModel.
struct OrderDiscountList {
    OptText id, ordersId, ordersDetailId;
    OptNumber setDiscountId;
    OptText userName;
    OptNumber sysZoneId;
    OptText telephone, userMemo, name;
    OptNumber type, rate, useFor, isInfo, amount, updateTime, createTime;
    static OrderDiscountList fromJson(const Json& json);
};

// One currency row of a pay, linked to it by ordersPayId. It also is a single row.
struct OrdersPayCurrencyList {
    OptText id, ordersPayId;
    OptNumber amount, sysCurrencyId;
    OptText currencyCode;
    OptNumber rate, rateType, updateTime, createTime;
    static OrdersPayCurrencyList fromJson(const Json& json);
};

// One pay inside a batch, with its own batchNum next to that of the batch; nothing here checks
// that the two agree.
struct OrdersPays {
    OptText id, ordersId;
    OptNumber setPayTypeId;
    OptText setPayTypeName;
    OptNumber shopId;
    OptText shopName;
    OptNumber type, amount, factAmount, batchNum, userId;
    OptText userName;
    OptNumber userDutyId;
    // Not optional, so it has no absent state: it starts as a null Json.
    Json perFee;  // any kind, kept as it came
    OptNumber incomeTime, updateTime, createTime;
    std::optional<std::vector<OrdersPayCurrencyList>> ordersPayCurrencyList;
    static OrdersPays fromJson(const Json& json);
};

// Groups pays under a batch number; ordersPays may be absent, so test it before looping.
struct OrdersPayBatchs {
    OptNumber batchNum;
    std::optional<std::vector<OrdersPays>> ordersPays;
    static OrdersPayBatchs fromJson(const Json& json);
};

// One refund in short form, without goods or pays.
struct RefundReceipts {
    OptText id, userName, code;
    OptNumber totalAmount, createTime;
    static RefundReceipts fromJson(const Json& json);
};

// The root record. Its lists must be tested for presence before use.
struct PoDetailModel {
    OptText id, setAreaName, shopName, tables, userName, code, prepareCode, name;
    OptNumber type;
    OptText setOrderTypeName, memo;
    OptNumber totalAmount, payStatus, checkStatus;
    OptText memberName;
    OptNumber createTime;
    OptText totalRebateAmount, credit, originalAmount;
    std::optional<std::vector<DetailReceipts>> detailReceipts;
    std::optional<std::vector<OrdersDetailTaxs>> ordersDetailTaxs;
    std::optional<std::vector<OrdersPayBatchs>> ordersPayBatchs;
    std::optional<std::vector<RefundReceipts>> refundReceipts;
    std::optional<std::vector<OrdersFeeTypes>> ordersFeeTypes;
    std::optional<std::vector<OrderDiscountList>> orderDiscountList;

    static PoDetailModel fromJson(const Json& json);
};
