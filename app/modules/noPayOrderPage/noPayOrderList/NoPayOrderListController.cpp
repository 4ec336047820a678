#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "services/session/HomeController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Registry.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QSet>

using JsonMembers::member;

NoPayOrderListController::NoPayOrderListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::unpaidOrders)
{
    auto request = [this](const PagedQuery::Ticket& t) {
        const Json& shop = homeController->saleShop;
        const Json& area = member(shop, "setAreaId");
        const Json& id = member(shop, "shopId");
        // Without whole-number ids nothing is asked for.
        if (!area.is_number_integer() || !id.is_number_integer())
            throw JsonRead::ParseError("the shop has no ids");
        const auto& user = homeController->userDetail;
        if (!user)
            throw JsonRead::ParseError("nobody is signed in");
        return fetchUnpaidPage(paging.cancelToken(), t.page, searchText.text(), area.get<long long>(), id.get<long long>(),
                               user->sysTenantId.value_or(0));
    };
    setUpLoad(this, &m_shopCheck, [this] { return getNoPayOrder(); }, request,
              [this](const PagedQuery::Ticket& t, const ZorvUnpaidListResponse& page) { handleAnswer(t, page); });
}

void NoPayOrderListController::onInit()
{
    getNoPayOrder();
    // Every change of the field, a caret move too, starts the 400 ms wait again.
    m_search = toolkit::Debouncer::onChanges(&searchText, 400, [this] { getNoPayOrder(); }, this);
}

void NoPayOrderListController::onClose()
{
    if (m_search)
        m_search->cancel();
}

Future<Done> NoPayOrderListController::getNoPayOrder()
{
    return loadFresh();
}

ZorvUnpaidListResponse ZorvUnpaidListResponse::fromRaw(const Json& answer)
{
    ZorvUnpaidListResponse r;
    r.result = ApiResult<>::fromDynamic(answer);
    if (!answer.is_object() || !answer.contains("totalcount"))
        return r;
    const Json& total = answer["totalcount"];
    if (total.is_number_integer()) {
        r.totalcount = total.get<long long>();
    } else if (total.is_string()) {
        bool ok = false;
        const long long n = QString::fromStdString(total.get<std::string>()).toLongLong(&ok);
        if (ok)
            r.totalcount = n;
    }
    return r;
}

Future<ZorvUnpaidListResponse> NoPayOrderListController::fetchUnpaidPage(const std::optional<CancelToken>& cancelToken, int pageNum,
                                                                         const QString& queryText, long long areaId, long long shopId,
                                                                         long long tenantId)
{
    Json body = Json::object();
    body["pageNum"] = pageNum;
    body["pageSize"] = 20;
    body["setAreaId"] = areaId;
    body["shopId"] = shopId;
    body["sysTenantId"] = tenantId;
    body["queryText"] = queryText.toStdString();
    PostOptions options;
    options.data = body;
    options.cancelToken = cancelToken;
    return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/receipt/unpaid")), std::move(options))
        .then(nullptr, [](const Json& answer) { return ZorvUnpaidListResponse::fromRaw(answer); });
}

void NoPayOrderListController::handleAnswer(const PagedQuery::Ticket& ticket, const ZorvUnpaidListResponse& page)
{
    const Json data = page.result.data.value_or(Json());
    if (!page.result.isSuccess() || !data.is_array()) {
        Json failure = Json::object();
        failure["code"] = page.result.code;
        failure["msg"] = page.result.msg.value_or(QString()).toStdString();
        // A code-200 answer without its list is told with the service's msg and code 200.
        pageFailed(ticket, Json());
        WindowToast::show(ZorvRequestResult::failureMessageAsSent(failure));
        return;
    }
    // Days are read and merged one at a time: an unreadable day fails the load, and the days merged
    // before it stay in their sections (a further page keeps them on screen).
    try {
        for (const Json& day : data) {
            if (!day.is_object())
                throw JsonRead::ParseError("a day that is no map");
            mergeDay(NoPaidModel::fromJson(day));
        }
    } catch (...) {
        groupsVersion.set(groupsVersion() + 1);
        throw;
    }
    pageShown(ticket, page.totalcount.value_or(0));
}

// A new day opens its section, with its header even when it holds no order. A day that comes again
// joins its section wherever it is (dropped, an earlier day's orders would be lost), leaving out the
// orders that section already held; the day's own rows are taken as sent.
void NoPayOrderListController::mergeDay(NoPaidModel day)
{
    QSet<QString> held;
    if (const int existing = groups.indexOf(day.dateStr); existing >= 0) {
        for (const NoPaidDetail& order : groups.groups()[size_t(existing)].rows)
            if (order.ordersId)
                held.insert(*order.ordersId);
    } else {
        groups.addHeader(day.dateStr);
    }
    for (NoPaidDetail& order : day.zorvReceiptList) {
        if (order.ordersId && held.contains(*order.ordersId))
            continue;
        groups.add(day.dateStr, std::move(order));
    }
}

void NoPayOrderListController::clearSearch()
{
    searchText.clear();
    getNoPayOrder();
}

void NoPayOrderListController::reloadForShop()
{
    getNoPayOrder();
}

void NoPayOrderListController::detailClosed(const QVariant& result)
{
    if (!result.isNull() && result.isValid())
        getNoPayOrder();
}
