/*
 * Loads the paid orders page by page and sorts them into day groups for the view. Every reload
 * goes through getPayOrder(), which starts the shared loading set up in the constructor: shop
 * check, request, then answer. Filter, search text and shop are controller state read when the
 * request body is built, so a change must be stored before the load is started.
 */
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/json/JsonMembers.h"

using JsonMembers::member;

PaidOrderListController::PaidOrderListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::paidOrders)
{
    // The position is the type sent, so choosing the third entry sends 2. Inserting a key in the
    // middle would shift the types after it.
    for (const char* key : {"所有类型-podv", "销售-podv", "退款-podv", "赊账-podv", "自助点餐机-podv", "网络-podv"})
        typeKeys << QString::fromUtf8(key);
    setUpLoad(
        this, &m_shopCheck, [this] { return getPayOrder(1); },
        [this](const PagedQuery::Ticket& ticket) {
            // The shop the check confirmed (or put in place) is the one asked for.
            requestShop = Json::object();
            // Both members must be copied before requestBody() runs, because it takes the shop
            // from requestShop and not from saleShop.
            requestShop["setAreaId"] = member(homeController->saleShop, "setAreaId");
            requestShop["shopId"] = member(homeController->saleShop, "shopId");
            PostOptions options;
            options.data = requestBody(ticket);
            options.cancelToken = paging.cancelToken();
            return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/paid/list")), std::move(options));
        },
        [this](const PagedQuery::Ticket& ticket, const Json& answer) { handleAnswer(ticket, answer); });
}

void PaidOrderListController::onInit()
{
    getPayOrder(1);
}

QString PaidOrderListController::getFormatDate(long long createTime)
{
    return DateLabels::dayKeyMs(DateLabels::millisecondsOfServiceTime(createTime));
}

QString PaidOrderListController::getFormatDate2(long long createTime)
{
    return DateLabels::clockLabelMs(DateLabels::millisecondsOfServiceTime(createTime));
}

Json PaidOrderListController::requestBody(const PagedQuery::Ticket& ticket) const
{
    Json body = Json::object();
    body["pageNum"] = ticket.page;
    body["pageSize"] = ticket.size;
    body["setAreaId"] = member(requestShop, "setAreaId");
    body["shopId"] = member(requestShop, "shopId");
    const auto& user = homeController->userDetail;
    // Without a signed-in user or a tenant id the member is still sent, as null.
    body["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    body["queryText"] = searchText.text().toStdString();
    body["type"] = typeIndex();
    return body;
}

Future<Done> PaidOrderListController::getPayOrder(int pageFlag)
{
    if (pageFlag == 1)
        return loadFresh();
    return loadMore();
}

void PaidOrderListController::handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer)
{
    // No total means the page was not accepted, and its rows must not be added.
    const auto total = acceptPage(ticket, answer);
    if (!total)
        return;
    // The whole page is parsed before the first row is added, so an order that throws while
    // parsing cannot leave part of the page in the groups.
    std::vector<PoListItemDetailModel> rows;
    for (const Json& order : answer["data"])
        rows.push_back(PoListItemDetailModel::fromJson(order));
    for (PoListItemDetailModel& row : rows) {
        const QString day = getFormatDate(row.createTime);
        // Day and key are taken out before the call, as the row is moved into the group there.
        const QString key = row.ordersId.value_or(QString());
        groups.add(day, std::move(row), key);
    }
    pageShown(ticket, *total);
}

void PaidOrderListController::setIsSearch()
{
    searchMode = !searchMode();
}

void PaidOrderListController::searchData(int mode)
{
    searchFocus.unfocus();
    if (mode == 2) {
        // This toggles the mode, so mode 2 is meant for an open search; called with the search
        // closed, it would open it.
        setIsSearch();
        // Cleared before the reload below, so that the request goes out with an empty query.
        searchText.clear();
    }
    getPayOrder(1);
}

void PaidOrderListController::oTypeDropSelect(int index)
{
    typeIndex = index;
    getPayOrder(1);
}

void PaidOrderListController::reloadForShop(const Json& shop)
{
    requestShop = shop;
    getPayOrder(1);
}

void PaidOrderListController::detailClosed(const QVariant& result)
{
    // A detail screen that closes without a result leaves the list as it is.
    if (!result.isNull() && result.isValid())
        getPayOrder(1);
}
