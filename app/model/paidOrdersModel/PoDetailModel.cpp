/*
 * Reads a paid order as a tree of records. Each record's fromJson fills its plain fields from a
 * table of keys and member pointers, then reads its nested lists through listOf, which calls
 * fromJson of the item type. The deepest path runs from the order through its pay batches and
 * their pays to the currencies of a pay. Errors are not caught on the way, so one bad value at the
 * bottom discards the whole order.
 */
#include "model/paidOrdersModel/PoDetailModel.h"

#include "model/JsonFields.h"
#include "model/JsonRead.h"

namespace {

// Works for any T with a static fromJson. The optional is passed on as it comes, so a missing list
// stays absent and does not turn into an empty vector.
template <class T>
std::optional<std::vector<T>> listOf(const Json& json, const char* key)
{
    return JsonRead::records<T>(json, key, [](const Json& item) { return T::fromJson(item); });
}

// A record read by its table of plain fields.
template <class R>
R readRecord(const Json& json, const JsonFields::Table<R>& table)
{
    // Starts with every field absent and fills in what the map holds. If the read throws, the
    // half-filled record is lost with it and no caller sees it.
    R r;
    JsonFields::read(json, r, table);
    return r;
}

}  // namespace

DetailReceipts DetailReceipts::fromJson(const Json& j)
{
    using R = DetailReceipts;
    // Built once, on the first call, and shared by all later rows. A row gives only a key and a
    // member, so the member's declared type decides which kind is accepted: price is an OptNumber
    // and must be a number, amount is an OptText and must be a text. Changing a type in the header
    // therefore changes what is accepted here.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},                   {"ordersId", &R::ordersId},       {"goodsId", &R::goodsId},
        {"goodsName", &R::goodsName},     {"goodsTypeId", &R::goodsTypeId}, {"goodsTypeName", &R::goodsTypeName},
        {"goodsSkuId", &R::goodsSkuId},   {"goodsSkuName", &R::goodsSkuName}, {"batchingDetailNames", &R::batchingDetailNames},
        {"sku", &R::sku},                 {"showType", &R::showType},       {"picUrl", &R::picUrl},
        {"color", &R::color},             {"shape", &R::shape},             {"cost", &R::cost},
        {"price", &R::price},             {"totalNum", &R::totalNum},       {"type", &R::type},
        {"amount", &R::amount},           {"strAmount", &R::strAmount},     {"rebateAmount", &R::rebateAmount},
        {"rebatePerAmount", &R::rebatePerAmount},
    };
    return readRecord(j, fields);
}

OrdersDetailTaxs OrdersDetailTaxs::fromJson(const Json& j)
{
    using R = OrdersDetailTaxs;
    // Here amount is a number, unlike in DetailReceipts: "amount": "1.50" is fine for a goods row
    // but fails the read in a tax row.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},           {"ordersId", &R::ordersId}, {"ordersDetailId", &R::ordersDetailId},
        {"setTaxId", &R::setTaxId}, {"name", &R::name},       {"taxRate", &R::taxRate},
        {"taxType", &R::taxType}, {"amount", &R::amount},     {"updateTime", &R::updateTime},
        {"createTime", &R::createTime},
    };
    return readRecord(j, fields);
}

OrdersFeeTypes OrdersFeeTypes::fromJson(const Json& j)
{
    using R = OrdersFeeTypes;
    // A key without a row in this table never reaches the record, so a new field needs both a
    // member in the header and a row here.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},           {"ordersId", &R::ordersId},     {"setFeeTypeId", &R::setFeeTypeId},
        {"type", &R::type},       {"isSelf", &R::isSelf},         {"name", &R::name},
        {"taxRate", &R::taxRate}, {"amount", &R::amount},         {"isReturn", &R::isReturn},
        {"updateTime", &R::updateTime}, {"createTime", &R::createTime},
    };
    return readRecord(j, fields);
}

OrderDiscountList OrderDiscountList::fromJson(const Json& j)
{
    using R = OrderDiscountList;
    // Ids of the order and its detail are texts, while setDiscountId and sysZoneId are numbers;
    // the split follows the members, not the key names.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},               {"ordersId", &R::ordersId},   {"ordersDetailId", &R::ordersDetailId},
        {"setDiscountId", &R::setDiscountId}, {"userName", &R::userName}, {"sysZoneId", &R::sysZoneId},
        {"telephone", &R::telephone}, {"userMemo", &R::userMemo},   {"name", &R::name},
        {"type", &R::type},           {"rate", &R::rate},           {"useFor", &R::useFor},
        {"isInfo", &R::isInfo},       {"amount", &R::amount},       {"updateTime", &R::updateTime},
        {"createTime", &R::createTime},
    };
    return readRecord(j, fields);
}

OrdersPayCurrencyList OrdersPayCurrencyList::fromJson(const Json& j)
{
    using R = OrdersPayCurrencyList;
    // The innermost record of the tree: it has no lists of its own, so the table covers it
    // completely.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},             {"ordersPayId", &R::ordersPayId},     {"amount", &R::amount},
        {"sysCurrencyId", &R::sysCurrencyId}, {"currencyCode", &R::currencyCode}, {"rate", &R::rate},
        {"rateType", &R::rateType}, {"updateTime", &R::updateTime},       {"createTime", &R::createTime},
    };
    return readRecord(j, fields);
}

OrdersPays OrdersPays::fromJson(const Json& j)
{
    using R = OrdersPays;
    // perFee is a bare Json member, so its row takes a value of any kind, where the other rows
    // insist on a text or a number.
    static const JsonFields::Table<R> fields {
        {"id", &R::id},               {"ordersId", &R::ordersId},     {"setPayTypeId", &R::setPayTypeId},
        {"setPayTypeName", &R::setPayTypeName}, {"shopId", &R::shopId}, {"shopName", &R::shopName},
        {"type", &R::type},           {"amount", &R::amount},         {"factAmount", &R::factAmount},
        {"batchNum", &R::batchNum},   {"userId", &R::userId},         {"userName", &R::userName},
        {"userDutyId", &R::userDutyId}, {"perFee", &R::perFee},       {"incomeTime", &R::incomeTime},
        {"updateTime", &R::updateTime}, {"createTime", &R::createTime},
    };
    // The table handles plain fields only. The list has to be added afterwards, or it would stay
    // absent even when the service sent it.
    R r = readRecord(j, fields);
    r.ordersPayCurrencyList = listOf<OrdersPayCurrencyList>(j, "ordersPayCurrencyList");
    return r;
}

OrdersPayBatchs OrdersPayBatchs::fromJson(const Json& j)
{
    OrdersPayBatchs r;
    // With a single plain field no table is needed. The number is kept as Json, like the OptNumber
    // fields read through the tables.
    r.batchNum = JsonRead::number(j, "batchNum");
    r.ordersPays = listOf<OrdersPays>(j, "ordersPays");
    return r;
}

RefundReceipts RefundReceipts::fromJson(const Json& j)
{
    using R = RefundReceipts;
    static const JsonFields::Table<R> fields {
        {"id", &R::id}, {"userName", &R::userName}, {"code", &R::code}, {"totalAmount", &R::totalAmount}, {"createTime", &R::createTime},
    };
    return readRecord(j, fields);
}

PoDetailModel PoDetailModel::fromJson(const Json& j)
{
    using R = PoDetailModel;
    static const JsonFields::Table<R> fields {
        {"id", &R::id},               {"setAreaName", &R::setAreaName}, {"shopName", &R::shopName},
        {"tables", &R::tables},       {"userName", &R::userName},       {"code", &R::code},
        {"prepareCode", &R::prepareCode}, {"name", &R::name},           {"type", &R::type},
        {"setOrderTypeName", &R::setOrderTypeName}, {"memo", &R::memo}, {"totalAmount", &R::totalAmount},
        {"payStatus", &R::payStatus}, {"checkStatus", &R::checkStatus}, {"memberName", &R::memberName},
        {"createTime", &R::createTime}, {"totalRebateAmount", &R::totalRebateAmount}, {"credit", &R::credit},
        {"originalAmount", &R::originalAmount},
    };
    // Plain fields first, then the six lists. Their order does not affect the result, since each
    // reads its own key, but it decides which error is reported when several values are bad.
    R r = readRecord(j, fields);
    r.detailReceipts = listOf<DetailReceipts>(j, "detailReceipts");
    r.ordersDetailTaxs = listOf<OrdersDetailTaxs>(j, "ordersDetailTaxs");
    r.ordersPayBatchs = listOf<OrdersPayBatchs>(j, "ordersPayBatchs");
    r.refundReceipts = listOf<RefundReceipts>(j, "refundReceipts");
    r.ordersFeeTypes = listOf<OrdersFeeTypes>(j, "ordersFeeTypes");
    r.orderDiscountList = listOf<OrderDiscountList>(j, "orderDiscountList");
    return r;
}
