#include "modules/noPayOrderPage/noPayOrderList/NoPayOrderListController.h"

#include "model/JsonRead.h"
#include "services/session/HomeController.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Registry.h"
#include "utils/JsonMembers.h"
#include "utils/ZorvRequestResult.h"

using JsonMembers::member;

NoPayOrderListController::NoPayOrderListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::unpaidOrders)
{
    m_load.context = this;
    m_load.paging = &paging;
    m_load.shopCheck = &m_shopCheck;
    m_load.reloadFresh = [this] { return getNoPayOrder(); };
    m_load.request = [this](const PagedQuery::Ticket& t) {
        const Json& shop = homeController->saleShop;
        const Json& area = member(shop, "setAreaId");
        const Json& id = member(shop, "shopId");
        // Without whole-number ids nothing is asked for.
        if (!area.is_number_integer() || !id.is_number_integer())
            throw JsonRead::ParseError("the shop has no ids");
        const auto& user = homeController->userDetail;
        if (!user)
            throw JsonRead::ParseError("nobody is signed in");
        return ZorvReceiptRepository::fetchUnpaidPage(paging.cancelToken(), t.page, searchText.text(), area.get<long long>(),
                                                      id.get<long long>(), user->sysTenantId.value_or(0));
    };
    m_load.onAnswer = [this](const PagedQuery::Ticket& t, const ZorvUnpaidListResponse& page) { handleAnswer(t, page); };
    m_load.showFailed = [this] {
        loading = false;
        failed = true;
    };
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
    return load(paging.fresh());
}

Future<Done> NoPayOrderListController::loadMore()
{
    const auto next = paging.next();
    if (!next)
        return Future<Done>::ready(Done {});
    return load(*next);
}

Future<Done> NoPayOrderListController::load(const PagedQuery::Ticket& ticket)
{
    if (ticket.first) {
        groups.clear();
        groupsVersion.set(groupsVersion() + 1);
        loading = true;
        failed = false;
    }
    return m_load.run(ticket);
}

void NoPayOrderListController::handleAnswer(const PagedQuery::Ticket& ticket, const ZorvUnpaidListResponse& page)
{
    const Json data = page.result.data.value_or(Json());
    if (!page.result.isSuccess() || !data.is_array()) {
        m_load.fail(ticket);
        Json failure = Json::object();
        failure["code"] = page.result.code;
        failure["msg"] = page.result.msg.value_or(QString()).toStdString();
        ZorvRequestResult::toastFailure(failure);
        return;
    }
    std::vector<NoPaidModel> days;
    for (const Json& day : data) {
        if (!day.is_object())
            throw JsonRead::ParseError("a day that is no map");
        days.push_back(NoPaidModel::fromJson(day));
    }
    // A day that comes again joins its section; an order already shown is not shown twice.
    for (NoPaidModel& day : days)
        for (NoPaidDetail& order : day.zorvReceiptList) {
            const QString key = order.ordersId.value_or(QString());
            groups.add(day.dateStr, std::move(order), key);
        }
    paging.succeeded(ticket, page.totalcount.value_or(0));
    groupsVersion.set(groupsVersion() + 1);
    if (ticket.first) {
        loading = false;
        failed = false;
    }
}

void NoPayOrderListController::retryListLoad()
{
    getNoPayOrder();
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
