/*
 * Converts between the list query and the service's JSON: listBody adds the area, tenant and
 * document type to the common paging fields, and readRow reduces an answered element to a list
 * row.
 */
#include "modules/inventoryPage/kit/StockChangeDocs.h"

#include "model/WarehousingListModel.h"
#include "utils/json/JsonMembers.h"

Json pagedListBodyHead(const InventoryListQuery& query)
{
    Json body = Json::object();
    body["pageNum"] = query.pageNum;
    body["pageSize"] = query.pageSize;
    body["search"] = query.search.toStdString();
    body["shopIds"] = Json::array({JsonMembers::member(query.shop, "shopId")});
    return body;
}

namespace StockChangeDocs {

Json listBody(const InventoryListQuery& query, int type)
{
    using JsonMembers::member;
    Json body = pagedListBodyHead(query);
    body["setAreaId"] = member(query.shop, "setAreaId");
    // Without a user or a tenant id the key is still sent, as null.
    body["sysTenantId"] = query.user && query.user->sysTenantId ? Json(*query.user->sysTenantId) : Json();
    body["type"] = type;
    return body;
}

InventoryListRow readRow(const Json& element)
{
    const WarehousingListModel doc = WarehousingListModel::fromJson(element);
    if (!doc.createTime)
        throw WarehousingListModel::ParseError("document without createTime");
    // A missing code becomes an empty string; createTime is known to be present here.
    return {doc.id, doc.code.value_or(QString()), *doc.createTime};
}

}  // namespace StockChangeDocs
