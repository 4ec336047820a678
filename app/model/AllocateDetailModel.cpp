/*
 * Builds a stock transfer from JSON, with its goods lines and its receipts. The readers nest: the
 * transfer reads its receipts, and each receipt reads its lines with the same line reader the
 * transfer uses. A value of the wrong kind at any depth throws out of the whole read.
 */
#include "model/AllocateDetailModel.h"

namespace {

using namespace JsonRead;

AllocateDetailModel::Line readLine(const Json& json)
{
    AllocateDetailModel::Line line;
    line.goodsName = text(json, "goodsName");
    line.goodsSkuName = text(json, "goodsSkuName");
    line.totalNum = real(json, "totalNum");
    // Kept as JSON rather than a double, so 12 and 12.0 stay distinct.
    line.receiveNum = number(json, "receiveNum");
    return line;
}

AllocateDetailModel::Receipt readReceipt(const Json& json)
{
    AllocateDetailModel::Receipt receipt;
    receipt.code = text(json, "code");
    receipt.createTime = integer(json, "createTime");
    receipt.userName = text(json, "userName");
    receipt.memo = text(json, "memo");
    // A missing or null list becomes an empty one, so callers cannot tell the two apart.
    receipt.detailDtos = records<AllocateDetailModel::Line>(json, "detailDtos", readLine).value_or(std::vector<AllocateDetailModel::Line> {});
    return receipt;
}

}  // namespace

AllocateDetailModel AllocateDetailModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw ParseError("not a map");
    AllocateDetailModel doc;
    doc.id = integer(json, "id");
    doc.code = text(json, "code");
    doc.sShopName = text(json, "sShopName");
    doc.eShopId = integer(json, "eShopId");
    doc.eShopName = text(json, "eShopName");
    doc.changeTime = integer(json, "changeTime");
    doc.userName = text(json, "userName");
    doc.memo = text(json, "memo");
    doc.totalNum = real(json, "totalNum");
    doc.stockInOutDetails = records<Line>(json, "stockInOutDetails", readLine).value_or(std::vector<Line> {});
    doc.reList = records<Receipt>(json, "reList", readReceipt).value_or(std::vector<Receipt> {});
    return doc;
}
