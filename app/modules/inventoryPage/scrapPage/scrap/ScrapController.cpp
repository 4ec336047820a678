/*
 * Supplies the shared list controller with what is particular to damage reports. pageKind holds
 * the paths, text keys and switches and refers to the two functions below: listBody builds the
 * request from the current query, and readRow turns one element of the answer into a row. Both are
 * static and keep no state.
 */
#include "modules/inventoryPage/scrapPage/scrap/ScrapController.h"

#include "model/JsonWrite.h"
#include "model/ScrapListModel.h"
#include "utils/json/JsonMembers.h"

const InventoryDocKind ScrapController::pageKind {
    .route = "/scrap",
    .listPath = "/m/app/stockDamage/list",
    .listBody = &ScrapController::listBody,
    .readRow = &ScrapController::readRow,
    .titleKey = "报损",
    .searchHintKey = "搜索8",
    .pullMs = 3000,
    .editorRoute = "/scrap-add",
    .detailRoute = "/scrap-detail",
    .detailIdKey = "scrapId",
    .rowTapGuarded = false,
    .addGuarded = false,
    .afterEditor = InventoryDocKind::AfterEditor::Reload,
    .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
    .wholeListSize = 100,
    .searchAfterLoad = false,
    .listRequired = true,
    .pullWhenEmpty = false,
    .dayHeader = InventoryDocKind::DayHeader::BrandRuled,
};

Json ScrapController::listBody(const InventoryListQuery& query)
{
    using JsonMembers::member;
    Json body = Json::object();
    body["pageNum"] = query.pageNum;
    body["pageSize"] = query.pageSize;
    body["search"] = "";
    // The shop goes as a list with exactly one entry, the query's shop.
    body["shopIds"] = Json::array({member(query.shop, "shopId")});
    body["setAreaId"] = member(query.shop, "setAreaId");
    JsonWrite::optional(body, "sysTenantId", query.user ? query.user->sysTenantId : std::nullopt);
    return body;
}

InventoryListRow ScrapController::readRow(const Json& element)
{
    const ScrapListModel report = ScrapListModel::fromJson(element);
    if (!report.createTime)
        throw ScrapListModel::ParseError("report without createTime");
    // A missing code only leaves the row's number empty, unlike a missing createTime.
    return {report.id, report.code.value_or(QString()), *report.createTime};
}
