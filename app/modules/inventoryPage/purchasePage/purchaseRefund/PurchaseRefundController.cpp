#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"

#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "toolkit/Translations.h"
#include "utils/JsonMembers.h"
#include "utils/MyUtils.h"

#include <algorithm>

namespace {

using JsonMembers::member;

// A number of a line, integer or real; anything else counts 0.
double numberOf(const Json& line, const char* key)
{
    const Json& value = member(line, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

QString textOf(const Json& line, const char* key)
{
    const Json& value = member(line, key);
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

const Json& emptyList()
{
    static const Json empty = Json::array();
    return empty;
}

}  // namespace

PurchaseRefundController::PurchaseRefundController(const QVariant& arguments, QObject* parent)
    : PurchaseRecordController(arguments, parent)
{
    const PurchaseRouteArgs args = PurchaseRouteArgs::of(arguments);
    reList = args.reList.is_object() ? args.reList : Json::object();
    detailList = args.detailList;
    stockPurchaseDetailId = args.stockPurchaseDetailId;
}

Future<bool> PurchaseRefundController::loadList()
{
    const Json params {{"stockPurchaseReId", stockPurchaseDetailId ? Json(*stockPurchaseDetailId) : Json()}};
    return loadLines("/m/app/stockPurchase/listRer", params, [this](const Json& list) { reList["stockPurchaseReDetailDtos"] = list; });
}

const Json& PurchaseRefundController::lines() const
{
    const Json& list = member(reList, "stockPurchaseReDetailDtos");
    return list.is_array() ? list : emptyList();
}

double PurchaseRefundController::returnable(size_t i) const
{
    if (i >= lines().size())
        return 0;
    return std::max(0.0, numberOf(lines()[i], "receiveNum") - numberOf(lines()[i], "returnNum"));
}

QString PurchaseRefundController::label(const Json& line)
{
    const QString name = textOf(line, "goodsName");
    const QString sku = textOf(line, "goodsSkuName");
    return sku.isEmpty() || sku == name ? name : name + QStringLiteral("(") + sku + QStringLiteral(")");
}

bool PurchaseRefundController::checkGoods() const
{
    return std::any_of(numControllers.begin(), numControllers.end(),
                       [](const auto& field) { return countedQuantity(field->text()).has_value(); });
}

Json PurchaseRefundController::refundBody() const
{
    Json detail = Json::array();
    for (size_t i = 0; i < lines().size() && i < numControllers.size(); ++i) {
        const auto quantity = countedQuantity(numControllers[i]->text());
        if (!quantity)
            continue;
        const Json& line = lines()[i];
        Json entry = Json::object();
        entry["goodsId"] = member(line, "goodsId");
        entry["unit"] = member(line, "unit");
        entry["goodsSkuId"] = member(line, "goodsSkuId");
        entry["num"] = *quantity;
        entry["returnNum"] = *quantity;
        entry["purchaseDetailId"] = member(line, "stockPurchaseDetailId");
        entry["totalAmount"] = *quantity * numberOf(line, "cost");
        detail.push_back(std::move(entry));
    }
    Json body = Json::object();
    body["detailList"] = std::move(detail);
    body["memo"] = memoController.text().toStdString();
    body["parentId"] = member(reList, "id");
    body["purchaseId"] = purchaseId ? Json(*purchaseId) : Json();
    body["shopId"] = member(shopDetail, "shopId");
    body["type"] = 2;
    body["userId"] = userDetail && userDetail->id ? Json(*userDetail->id) : Json();
    body["userName"] = userDetail && userDetail->name ? Json(userDetail->name->toStdString()) : Json();
    return body;
}

Future<bool> PurchaseRefundController::goodsRefund()
{
    if (!checkGoods()) {
        MyUtils::textToast(tr_(QStringLiteral("商品的退货数量不能为空或")));
        return Future<bool>::ready(false);
    }
    if (isBusy || !MyUtils::preventDoubleTap())
        return Future<bool>::ready(false);
    return postRecord(refundBody());
}
