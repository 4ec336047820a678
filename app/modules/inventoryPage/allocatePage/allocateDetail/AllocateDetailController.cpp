/*
 * Loads one transfer through the base controller and keeps the parsed model for the view.
 * readDocument fills the model, and offersReceiving compares its destination with the shop from
 * the route arguments. After a receipt, reloadAfterReceipt sends the same path round again.
 */
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailController.h"

#include "modules/inventoryPage/kit/GoodsLabel.h"
#include "toolkit/Decimal.h"
#include "utils/dates/DateLabels.h"
#include "utils/json/JsonMembers.h"

const InventoryDetailKind AllocateDetailController::pageKind {
    .getOnePath = "/m/app/stockInOut/getOne",
    .idKey = "id",
    .titleKey = "调拨单",
    .dateKey = "日期3",
    .shopKey = "源门店",
    .operatorKey = "操作员2",
    .memoKey = "备注5",
    .totalKey = "总数",
};

AllocateDetailController::AllocateDetailController(const QVariant& arguments, QObject* parent)
    : InventoryDetailController(pageKind, arguments, parent)
{
    // Without Json arguments, or when their shopDetail is not an object, the member stays an empty
    // object and offersReceiving finds no shop to match.
    if (arguments.canConvert<Json>()) {
        const Json args = arguments.value<Json>();
        const Json& shop = JsonMembers::member(args, "shopDetail");
        if (shop.is_object())
            shopDetail = shop;
    }
}

void AllocateDetailController::readDocument(const Json& data)
{
    allocateDetailModel = AllocateDetailModel::fromJson(data);
}

bool AllocateDetailController::offersReceiving() const
{
    // Both ids must be present and equal: shop 12 with destination 12 gives true, while a missing
    // id gives false.
    if (!isLoaded() || !allocateDetailModel || !allocateDetailModel->eShopId)
        return false;
    const auto shopId = JsonUtil::integerValue(JsonMembers::member(shopDetail, "shopId"));
    return shopId && *shopId == *allocateDetailModel->eShopId;
}

void AllocateDetailController::reloadAfterReceipt()
{
    // The flags are cleared before the request, so observers return to the loading state first.
    isLoaded = false;
    loadFailed = false;
    getDetail();
}

QString AllocateDetailController::changeTime(qint64 seconds)
{
    return DateLabels::slashDateLabelOrEmpty(seconds);
}

QString AllocateDetailController::getGoodName(const AllocateDetailModel::Line& line)
{
    return GoodsLabel::text(line.goodsName, line.goodsSkuName, std::nullopt, GoodsLabel::Mode::WhenDifferent);
}

QString AllocateDetailController::getRefundNum(const AllocateDetailModel::Receipt& receipt)
{
    // Lines without a received quantity are skipped: 1.25 and 2 give "3.25", and a receipt with no
    // quantities gives "0.00".
    Decimal total;
    for (const AllocateDetailModel::Line& line : receipt.detailDtos)
        if (line.receiveNum)
            total += Decimal::of(line.receiveNum->get<double>());
    return total.toFixed(2);
}

QString AllocateDetailController::receivedText(const std::optional<Json>& receiveNum)
{
    return receiveNum ? QString::fromStdString(receiveNum->dump()) : QString();
}
