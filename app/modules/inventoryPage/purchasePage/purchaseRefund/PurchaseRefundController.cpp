/*
 * Turns the lines of one receipt into capped return lines, and the quantities given for them into
 * the return request. The constructor unpacks the route arguments, loadParams names the receipt to
 * load, readLine makes a line with its cap from one loaded element, and submitBody builds the
 * request. Each line keeps its source element, because submitBody takes the ids and the cost from
 * there.
 */
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"

#include "model/JsonRead.h"
#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "toolkit/Decimal.h"
#include "utils/json/JsonMembers.h"

#include <algorithm>

using JsonMembers::member;
using JsonMembers::orNull;

const CappedLineKind PurchaseRefundController::pageKind {
    .loadPath = "/m/app/stockPurchase/listRer",
    .submitPath = "/m/app/stockPurchase/addRe",
    .readLine = &PurchaseRefundController::readLine,
    .prefill = CappedLineKind::Prefill::Remaining,
    .given = CappedLineKind::Given::NonZeroValue,
    .wholeCapForUnitTwo = false,
    .titleKey = "退货",
    .saveKey = "确定7",
    .itemKey = "商品2",
    .quantityKey = "数量2",
    .memoLabelKey = "备注3",
    .dialogTitleKey = "是否退货",
    .dialogTextKey = "库存数量将会被更改1",
    .dialogCancelKey = "取消4",
    .dialogConfirmKey = "确定7",
    .noneGivenKey = "商品的退货数量不能为空或",
    .confirmGuarded = true,
    .resultIsSet = true,
};

PurchaseRefundController::PurchaseRefundController(const QVariant& arguments, QObject* parent)
    : CappedLinePageController(pageKind, parent)
{
    const PurchaseRouteArgs args = PurchaseRouteArgs::of(arguments);
    purchaseId = args.purchaseId;
    // Anything but an object becomes an empty one, so that linesLoaded can set its key on it
    // later.
    reList = args.reList.is_object() ? args.reList : Json::object();
    detailList = args.detailList;
    userDetail = args.userDetail;
    shopDetail = args.shopDetail;
    stockPurchaseDetailId = args.stockPurchaseDetailId;
}

QString PurchaseRefundController::label(const Json& line)
{
    return GoodsLabel::text(JsonRead::text(line, "goodsName"), JsonRead::text(line, "goodsSkuName"), std::nullopt,
                            GoodsLabel::Mode::WhenDifferent);
}

CappedLine PurchaseRefundController::readLine(const Json& element)
{
    // Throws instead of skipping the element, so a malformed line is not silently missing from the
    // page.
    if (!element.is_object())
        throw JsonRead::ParseError("not a map");
    CappedLine capped;
    capped.source = element;
    capped.label = label(element);
    const double received = JsonRead::real(element, "receiveNum").value_or(0);
    const double returned = JsonRead::real(element, "returnNum").value_or(0);
    // The subtraction is decimal: 0.3 received less 0.1 returned leaves 0.2, where doubles give
    // 0.19999999999999998. With 2 received and 3 returned the cap is 0, not -1.
    capped.remaining = std::max(0.0, (Decimal::of(received) - Decimal::of(returned)).toDouble());
    capped.unit = JsonRead::integer(element, "unit");
    return capped;
}

Json PurchaseRefundController::loadParams() const
{
    return Json {{"stockPurchaseReId", orNull(stockPurchaseDetailId)}};
}

Json PurchaseRefundController::submitBody(const std::vector<GivenLine>& given) const
{
    Json detail = Json::array();
    for (const GivenLine& g : given) {
        const Json& source = g.line->source;
        // A cost that is not a number counts as 0 below, so the line is still sent, with a
        // totalAmount of 0.
        const Json& cost = member(source, "cost");
        Json entry = Json::object();
        entry["goodsId"] = member(source, "goodsId");
        entry["unit"] = member(source, "unit");
        entry["goodsSkuId"] = member(source, "goodsSkuId");
        // num and returnNum both carry the quantity of this return, not what has been returned so
        // far.
        entry["num"] = g.value;
        entry["returnNum"] = g.value;
        entry["purchaseDetailId"] = member(source, "stockPurchaseDetailId");
        // Every digit of the product (1.5 × 0.333 is 0.4995), in decimal: no binary noise on the wire.
        entry["totalAmount"] = (Decimal::of(g.value) * Decimal::of(cost.is_number() ? cost.get<double>() : 0.0)).toDouble();
        detail.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["detailList"] = std::move(detail);
    body["memo"] = memoController.text().toStdString();
    // parentId ties the return to its receipt record, purchaseId to the order.
    body["parentId"] = member(reList, "id");
    body["purchaseId"] = orNull(purchaseId);
    body["shopId"] = member(shopDetail, "shopId");
    body["type"] = 2;
    body["userId"] = userDetail ? orNull(userDetail->id) : Json();
    body["userName"] = userDetail ? orNull(userDetail->name) : Json();
    return body;
}
