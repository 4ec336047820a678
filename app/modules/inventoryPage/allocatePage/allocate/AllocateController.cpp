/*
 * Describes the transfer list to the shared inventory list code as one table of settings and
 * callbacks. For each direction listBody builds the request, and readRow turns each element of the
 * answer into a row. A tapped row reaches the detail page through detailArguments.
 */
#include "modules/inventoryPage/allocatePage/allocate/AllocateController.h"

#include "model/JsonRead.h"
#include "utils/dates/DateLabels.h"
#include "utils/json/JsonMembers.h"

#include <QVariant>

namespace {

// The shop is the one the list holds, so the detail opens for the same shop the rows were asked
// for. A row without an id passes JSON null.
QVariant detailArguments(const InventoryListRow& row, const InventoryListController& list)
{
    return QVariant::fromValue(Json {{"id", row.id ? Json(*row.id) : Json()}, {"shopDetail", list.shop}});
}

}  // namespace

// listRequests goes with the two values of query.part that listBody tells apart.
const InventoryDocKind AllocateController::pageKind {
    .route = "/allocate",
    .listPath = "/m/app/stockInOut/list",
    .listBody = &AllocateController::listBody,
    .readRow = &AllocateController::readRow,
    .titleKey = "调拨",
    .searchHintKey = "搜索4",
    .pullMs = 3000,
    .editorRoute = "/allocate-add",
    .detailRoute = "/allocate-detail",
    .detailIdKey = "id",
    .rowTapGuarded = false,
    .addGuarded = false,
    .afterEditor = InventoryDocKind::AfterEditor::ReloadTwice,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .listRequests = 2,
    .wholeListSize = 100,
    .order = InventoryDocKind::Order::NewestFirst,
    .statusMenu = {{"所有类型2", InventoryStatusChoice::all}, {"运送中", 1}, {"部分完成", 2}, {"完成", 3}},
    .statusChoiceReloads = true,
    .headTapsGuarded = false,
    .searchAfterLoad = false,
    .autoRetry = true,
    .listRequired = true,
    .retryUnreadable = true,
    .editorSecondReloadMs = 0,
    .afterDetail = InventoryDocKind::AfterEditor::ReloadTwice,
    .detailSecondReloadMs = 0,
    .detailArgs = &detailArguments,
    .rowShowsTime = false,
    .addImage = "images/3.0x/icon_refund_add3x.png",
    .onAdd = nullptr,
};

Json AllocateController::listBody(const InventoryListQuery& query)
{
    const Json& shopId = JsonMembers::member(query.shop, "shopId");
    const Json shops = Json::array({shopId});
    // Part 1 asks for what the shop was sent, any other part for what it sent. With shop 7, part 0
    // gives startShopIds [7] and endShopIds []; part 1 swaps the two.
    const bool incoming = query.part == 1;
    Json body = Json::object();
    body["endShopIds"] = incoming ? shops : Json::array();
    body["pageNum"] = 1;
    body["pageSize"] = query.pageSize;
    body["search"] = "";
    body["setAreaId"] = JsonMembers::member(query.shop, "setAreaId");
    body["startShopIds"] = incoming ? Json::array() : shops;
    body["status"] = "";  // the service takes the empty text for every status
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    return body;
}

InventoryListRow AllocateController::readRow(const Json& element)
{
    // The page lists transfers by day, so an element without a time cannot be placed and throws. A
    // missing id or status stays unset, and a missing code becomes empty text.
    const auto time = JsonRead::integer(element, "createTime");
    if (!time)
        throw JsonRead::ParseError("transfer without a createTime");
    InventoryListRow row;
    row.id = JsonRead::integer(element, "id");
    row.code = JsonRead::text(element, "code").value_or(QString());
    row.status = JsonRead::integer(element, "status");
    row.time = *time;
    return row;
}

QString AllocateController::changeTime(qint64 seconds)
{
    return DateLabels::dayLabelWithWeekday(seconds);
}
