/*
 * Builds a purchase order from JSON together with its goods lines and its receiving records. Most
 * fields may be absent, but both lists and the amount of each order line are required. The raw
 * JSON of the line list and of each record is kept beside the parsed values.
 */
#include "model/PurchaseDetailModel.h"

namespace {

using namespace JsonRead;

PurchaseOrderLine readLine(const Json& json)
{
    PurchaseOrderLine l;
    l.goodsName = text(json, "goodsName");
    l.goodsSkuName = text(json, "goodsSkuName");
    l.totalNum = real(json, "totalNum");
    // An amount of 0 is accepted; a missing or null one fails the whole order.
    const auto amount = real(json, "totalAmount");
    if (!amount)
        throw ParseError("line without totalAmount");
    l.totalAmount = *amount;
    l.receiveNum = real(json, "receiveNum");
    return l;
}

PurchaseRecordLine readRecordLine(const Json& json)
{
    PurchaseRecordLine l;
    l.goodsName = text(json, "goodsName");
    l.goodsSkuName = text(json, "goodsSkuName");
    l.num = real(json, "num");
    // Unlike on an order line, the amount may be absent here.
    l.totalAmount = real(json, "totalAmount");
    return l;
}

PurchaseRecord readRecord(const Json& json)
{
    PurchaseRecord r;
    r.id = integer(json, "id");
    r.code = text(json, "code");
    r.type = integer(json, "type");
    r.createTime = integer(json, "createTime");
    r.userName = text(json, "userName");
    r.memo = text(json, "memo");
    r.lines = records<PurchaseRecordLine>(json, "stockPurchaseReDetailDtos", readRecordLine).value_or(std::vector<PurchaseRecordLine> {});
    // Copies the whole record, so keys not read above remain available.
    r.object = json;
    return r;
}

}  // namespace

PurchaseDetailModel PurchaseDetailModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw ParseError("not a map");
    PurchaseDetailModel m;
    m.id = integer(json, "id");
    m.code = text(json, "code");
    m.shopId = integer(json, "shopId");
    m.shopName = text(json, "shopName");
    m.supplierName = text(json, "supplierName");
    m.fackTime = integer(json, "fackTime");
    m.planTime = integer(json, "planTime");
    m.userName = text(json, "userName");
    m.totalNum = real(json, "totalNum");
    // The result is dropped; the call only makes a value that is not a number fail the read.
    real(json, "receiveNum");
    m.status = integer(json, "status");
    m.memo = text(json, "memo");
    auto lines = records<PurchaseOrderLine>(json, "detailList", readLine);
    auto recs = records<PurchaseRecord>(json, "reList", readRecord);
    // Empty lists pass; only missing or null ones throw.
    if (!lines || !recs)
        throw ParseError("order without detailList or reList");
    m.detailList = std::move(*lines);
    m.reList = std::move(*recs);
    // The key is known to exist here, because an absent list has already thrown, so at() finds it.
    m.detailListJson = json.at("detailList");
    return m;
}
