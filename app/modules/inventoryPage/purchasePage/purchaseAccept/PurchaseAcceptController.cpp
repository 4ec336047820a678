#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptController.h"

#include "toolkit/Translations.h"
#include "utils/JsonMembers.h"
#include "utils/MyUtils.h"

using JsonMembers::orNull;

Future<bool> PurchaseAcceptController::loadList()
{
    acceptList.clear();
    return loadLines("/m/app/stockPurchase/listRec", Json {{"purchaseId", orNull(purchaseId)}}, [this](const Json& list) {
        std::vector<PurchaseAcceptModel> lines;
        for (const Json& element : list)
            lines.push_back(PurchaseAcceptModel::fromJson(element));  // an integral cost throws
        acceptList = std::move(lines);
    });
}

QString PurchaseAcceptController::label(const PurchaseAcceptModel& line)
{
    const QString name = line.goodsName.value_or(QString());
    if (line.goodsSkuName && (*line.goodsSkuName != name || line.type == 2))
        return name + QStringLiteral("(") + *line.goodsSkuName + QStringLiteral(")");
    return name;
}

Json PurchaseAcceptController::removeNull() const
{
    Json lines = Json::array();
    for (size_t i = 0; i < acceptList.size() && i < numControllers.size(); ++i) {
        const auto quantity = countedQuantity(numControllers[i]->text());
        if (!quantity)
            continue;
        const PurchaseAcceptModel& line = acceptList[i];
        Json entry = Json::object();
        entry["goodsId"] = orNull(line.goodsId);
        entry["goodsSkuId"] = orNull(line.goodsSkuId);
        entry["goodsName"] = orNull(line.goodsName);
        entry["goodsSkuName"] = orNull(line.goodsSkuName);
        entry["sku"] = orNull(line.sku);
        entry["num"] = twoDecimals(*quantity).toStdString();
        entry["cost"] = orNull(line.cost);
        entry["unit"] = orNull(line.unit);
        entry["purchaseDetailId"] = orNull(line.stockPurchaseDetailId);
        entry["stockPurchaseReId"] = orNull(line.stockPurchaseDetailId);
        entry["totalAmount"] = line.cost.value_or(0) * *quantity;
        lines.push_back(std::move(entry));
    }
    return lines;
}

Future<bool> PurchaseAcceptController::goodsAccept()
{
    Json lines = removeNull();
    if (lines.empty()) {
        MyUtils::textToast(tr_(QStringLiteral("接收数量不能为空或")));
        return Future<bool>::ready(false);
    }
    if (isBusy)
        return Future<bool>::ready(false);
    Json body = Json::object();
    body["detailList"] = std::move(lines);
    body["parentId"] = orNull(purchaseId);
    body["purchaseId"] = orNull(purchaseId);
    body["shopId"] = JsonMembers::member(shopDetail, "shopId");
    body["memo"] = memoController.text().toStdString();
    body["type"] = 1;
    body["userId"] = userDetail ? orNull(userDetail->id) : Json();
    body["userName"] = userDetail ? orNull(userDetail->name) : Json();
    return postRecord(std::move(body));
}
