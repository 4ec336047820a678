/*
 * Fits the shared capped-line page to receiving goods. The route arguments supply the order, user
 * and shop, and loadParams asks for the lines by order id. readLine makes a capped line from each
 * element but keeps the raw JSON beside it, and submitBody copies the posted goods fields from
 * that raw JSON instead of the typed model.
 */
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptController.h"

#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "toolkit/Decimal.h"
#include "utils/json/JsonMembers.h"

using JsonMembers::member;
using JsonMembers::orNull;

const CappedLineKind PurchaseAcceptController::pageKind {
    .loadPath = "/m/app/stockPurchase/listRec",
    .submitPath = "/m/app/stockPurchase/addRe",
    .readLine = &PurchaseAcceptController::readLine,
    .prefill = CappedLineKind::Prefill::Remaining,
    .given = CappedLineKind::Given::NonZeroValue,
    .wholeCapForUnitTwo = false,
    .titleKey = "接收",
    .saveKey = "确定5",
    .itemKey = "商品1",
    .quantityKey = "数量1",
    .memoLabelKey = "备注2",
    .dialogTitleKey = "是否接收",
    .dialogTextKey = "库存数量将会被更改",
    .dialogCancelKey = "取消3",
    .dialogConfirmKey = "确定6",
    .noneGivenKey = "接收数量不能为空或",
    .confirmGuarded = false,
    .resultIsSet = true,
};

PurchaseAcceptController::PurchaseAcceptController(const QVariant& arguments, QObject* parent)
    : CappedLinePageController(pageKind, parent)
{
    const PurchaseRouteArgs args = PurchaseRouteArgs::of(arguments);
    purchaseId = args.purchaseId;
    userDetail = args.userDetail;
    shopDetail = args.shopDetail;
}

// Adds the SKU name in brackets when it differs from the goods name: "Tea" with SKU "Large" gives
// "Tea(Large)", while "Tea" with SKU "Tea" stays "Tea". Type 2 shows it even when equal, giving
// "Tea(Tea)".
QString PurchaseAcceptController::label(const PurchaseAcceptModel& line)
{
    const QString name = line.goodsName.value_or(QString());
    if (line.goodsSkuName && (*line.goodsSkuName != name || line.type == 2))
        return name + QStringLiteral("(") + *line.goodsSkuName + QStringLiteral(")");
    return name;
}

CappedLine PurchaseAcceptController::readLine(const Json& element)
{
    const PurchaseAcceptModel line = PurchaseAcceptModel::fromJson(element);
    CappedLine capped;
    // submitBody reads its fields from this copy, so it must stay the whole element.
    capped.source = element;
    capped.label = label(line);
    capped.remaining = line.remaining();
    capped.unit = line.unit;
    return capped;
}

Json PurchaseAcceptController::loadParams() const
{
    return Json {{"purchaseId", orNull(purchaseId)}};
}

Json PurchaseAcceptController::submitBody(const std::vector<GivenLine>& given) const
{
    Json lines = Json::array();
    for (const GivenLine& g : given) {
        const Json& source = g.line->source;
        const Json& cost = member(source, "cost");
        Json entry = Json::object();
        for (const char* key : {"goodsId", "goodsSkuId", "goodsName", "goodsSkuName", "sku"})
            entry[key] = member(source, key);
        // The quantity goes out as text with two decimals, so 3 is sent as "3.00", whereas
        // totalAmount below is a number.
        entry["num"] = twoDecimals(g.value).toStdString();
        // Passed on unchanged, but a cost that is not a number counts as 0 in the product below.
        entry["cost"] = cost;
        entry["unit"] = member(source, "unit");
        // This key and the next both carry the line's stockPurchaseDetailId.
        entry["purchaseDetailId"] = member(source, "stockPurchaseDetailId");
        entry["stockPurchaseReId"] = member(source, "stockPurchaseDetailId");
        // Every digit of the product (1.25 × 1.5 is 1.875), in decimal: no binary noise on the wire.
        entry["totalAmount"] = (Decimal::of(cost.is_number() ? cost.get<double>() : 0.0) * Decimal::of(g.value)).toDouble();
        lines.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["detailList"] = std::move(lines);
    // The order id fills both parentId and purchaseId.
    body["parentId"] = orNull(purchaseId);
    body["purchaseId"] = orNull(purchaseId);
    body["shopId"] = member(shopDetail, "shopId");
    body["memo"] = memoController.text().toStdString();
    body["type"] = 1;
    body["userId"] = userDetail ? orNull(userDetail->id) : Json();
    body["userName"] = userDetail ? orNull(userDetail->name) : Json();
    return body;
}
