/*
 * Supplies what sets the stocktaking list apart from the shared inventory list: a table of
 * settings and two functions the table points to. The base controller receives the table, asks
 * listBody for the request and passes answer elements through readRow to get rows.
 */
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingController.h"

#include "model/StockListModel.h"
#include "modules/inventoryPage/stocktakingPage/StocktakingRouteArgs.h"
#include "utils/json/JsonMembers.h"

const InventoryDocKind StocktakingController::pageKind {
    .route = "/stocktaking",
    .listPath = "/m/app/stockCheck/list",
    .listBody = &StocktakingController::listBody,
    .readRow = &StocktakingController::readRow,
    .titleKey = "盘点列表",
    .searchHintKey = "搜索12",
    .pullMs = 1000,
    .editorRoute = "/stocktaking-add",
    .detailRoute = "/stocktaking-detail",
    .detailIdKey = "stockId",
    .rowTapGuarded = false,
    .addGuarded = false,
    .afterEditor = InventoryDocKind::AfterEditor::ReloadTwice,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .listRequests = 1,
    .wholeListSize = 100,
    .order = InventoryDocKind::Order::NewestFirst,
    .statusMenu = {{"所有类型3", InventoryStatusChoice::all}, {"进行中", 1}, {"完成1", 2}},
    .statusChoiceReloads = true,
    .headTapsGuarded = false,
    .searchAfterLoad = true,
    .autoRetry = true,
    .editorSecondReloadMs = 0,
    .afterDetail = InventoryDocKind::AfterEditor::ReloadTwice,
    .detailSecondReloadMs = 50,
    .detailArgs = [](const InventoryListRow& row, const InventoryListController& list) {
        // The detail gets the row's id together with the user and shop the list holds at that
        // moment.
        return QVariant::fromValue(StocktakingDetailArgs {row.id, list.userDetail, list.shop});
    },
    .pullWhenEmpty = false,  // an empty list is no scrolling list: a filter, the shop or a save reloads it
    .dayHeader = InventoryDocKind::DayHeader::AccentRuled,
    .addImage = "images/3.0x/good_add3x.png",
};

// Status 0 and the empty search are constants, so changing the filter does not change the request.
// Without a user or tenant id, sysTenantId is sent as null.
Json StocktakingController::listBody(const InventoryListQuery& query)
{
    using JsonMembers::member;
    Json body = Json::object();
    body["pageNum"] = 1;
    body["pageSize"] = query.pageSize;
    body["search"] = "";
    body["shopIds"] = Json::array({member(query.shop, "shopId")});
    body["status"] = 0;
    body["setAreaId"] = member(query.shop, "setAreaId");
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    return body;
}

// A missing code becomes an empty string, while a missing createTime throws, because the row is
// built from its dereferenced value.
InventoryListRow StocktakingController::readRow(const Json& element)
{
    const StockListModel doc = StockListModel::fromJson(element);
    if (!doc.createTime)
        throw StockListModel::ParseError("count without createTime");
    InventoryListRow row {doc.id, doc.code.value_or(QString()), *doc.createTime};
    row.status = doc.status;
    return row;
}
