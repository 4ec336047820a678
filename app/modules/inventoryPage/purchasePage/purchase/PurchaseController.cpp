/*
 * Fits the shared inventory list to purchase orders through a table of routes, texts and flags
 * that also points to three static functions. listBody shapes the request, readRow turns a
 * returned element into a row, and detailArgs packs a row for the detail route.
 */
#include "modules/inventoryPage/purchasePage/purchase/PurchaseController.h"

#include "model/PurchaseListModel.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "utils/json/JsonMembers.h"

// Designated initializers must follow the declaration order of InventoryDocKind, so entries cannot
// be reordered here alone.
const InventoryDocKind PurchaseController::pageKind {
    .route = PurchaseRoutes::list,
    .listPath = "/m/app/stockPurchase/list",
    .listBody = &PurchaseController::listBody,
    .readRow = &PurchaseController::readRow,
    .titleKey = "采购单",
    .searchHintKey = "搜索2",
    .pullMs = 1000,
    .editorRoute = PurchaseRoutes::add,
    .detailRoute = PurchaseRoutes::detail,
    .detailIdKey = "purchaseId",
    .rowTapGuarded = true,
    .addGuarded = true,
    .afterEditor = InventoryDocKind::AfterEditor::Reload,
    .order = InventoryDocKind::Order::NewestFirst,
    .statusMenu = {{"所有类型1", InventoryStatusChoice::all}, {"正常", 1}, {"部分到货", 2}, {"已完成", 3}, {"已取消", 4}},
    .headTapsGuarded = true,
    .afterDetail = InventoryDocKind::AfterEditor::ReloadLoaded,
    .detailArgs = &PurchaseController::detailArgs,
    .rowShowsTime = false,
    .groupsByTimeValue = true,
};

Json PurchaseController::listBody(const InventoryListQuery& query)
{
    using JsonMembers::member;
    Json body = pagedListBodyHead(query);
    // Sent as an array in both cases: no chosen status gives [], status 2 gives [2].
    body["status"] = query.status ? Json::array({*query.status}) : Json::array();
    body["supplierIds"] = Json::array();
    body["setAreaId"] = member(query.shop, "setAreaId");
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    return body;
}

InventoryListRow PurchaseController::readRow(const Json& element)
{
    const PurchaseListModel order = PurchaseListModel::fromJson(element);
    InventoryListRow row {order.id, order.code.value_or(QString()), order.fackTime.value_or(0), order.status};
    // A missing time is stored as 0 in the row, so this flag is what tells it from a real 0.
    row.hasTime = order.fackTime.has_value();
    return row;
}

QVariant PurchaseController::detailArgs(const InventoryListRow& row, const InventoryListController& list)
{
    PurchaseRouteArgs args;
    args.purchaseId = row.id;
    args.userDetail = list.userDetail;
    return QVariant::fromValue(args);
}
