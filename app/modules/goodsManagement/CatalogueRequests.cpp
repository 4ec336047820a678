/*
 * Reads session values and service answers for the catalogue's controllers, turning a missing part
 * into a null Json or an empty optional. A successful save or delete goes from closeOrStay to
 * closeEditor, which hands the route number to the Navigator.
 */
#include "modules/goodsManagement/CatalogueRequests.h"

#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "utils/requests/ZorvRequestResult.h"

namespace CatalogueRequests {

Json tenantId(const HomeController* home)
{
    return home && home->userDetail && home->userDetail->sysTenantId ? Json(*home->userDetail->sysTenantId) : Json();
}

Json saleShopId(const HomeController* home)
{
    const Json shop = home ? home->saleShop : Json();
    return shop.is_object() && shop.contains("shopId") ? shop["shopId"] : Json();
}

std::optional<std::vector<Json>> listOrToast(const Json& answer)
{
    const bool ok = ZorvRequestResult::isOk(answer);
    if (!ok || !answer.contains("data") || !answer["data"].is_array()) {
        // An answer of 200 without its list still counts as a failed load.
        ZorvRequestResult::toastFailure(ok ? Json() : answer);
        return std::nullopt;
    }
    std::vector<Json> rows;
    // Entries that are not objects are dropped, so callers can read members by name: a list of one
    // object and one null gives one row.
    for (const Json& entry : answer["data"])
        if (entry.is_object())
            rows.push_back(entry);
    return rows;
}

void closeOrStay(const Json& answer, int route)
{
    if (ZorvRequestResult::isOk(answer))
        closeEditor(route);
    else
        ZorvRequestResult::noticeUnsettledSave(answer);
}

void closeEditor(int route)
{
    toolkit::Navigator::instance().closeRoute(route);
}

}  // namespace CatalogueRequests
