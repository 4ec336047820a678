#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/DateLabels.h"
#include "utils/JsonMembers.h"
#include "utils/ZorvRequestResult.h"

using JsonMembers::member;

PaidOrderListController::PaidOrderListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::paidOrders)
{
    for (const char* key : {"所有类型-podv", "销售-podv", "退款-podv", "赊账-podv", "自助点餐机-podv", "网络-podv"})
        typeLabels << tr_(QString::fromUtf8(key));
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
    body["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    body["queryText"] = searchText.text().toStdString();
    body["type"] = typeIndex();
    return body;
}

Future<Done> PaidOrderListController::getPayOrder(int pageFlag)
{
    if (pageFlag == 1)
        return load(paging.fresh());
    return loadMore();
}

Future<Done> PaidOrderListController::loadMore()
{
    const auto next = paging.next();
    if (!next)
        return Future<Done>::ready(Done {});
    return load(*next);
}

Future<Done> PaidOrderListController::load(PagedQuery::Ticket ticket)
{
    if (ticket.first) {
        groups.clear();
        groupsVersion.set(groupsVersion() + 1);
        loading = true;
        failed = false;
    }
    Future<Done> done = m_shopCheck.ensure(this).then(this, [this, ticket](ZorvShopCheck::Outcome outcome) -> Future<Done> {
        if (outcome == ZorvShopCheck::Outcome::NoShop) {
            endInFailure(ticket);
            return Future<Done>::ready(Done {});
        }
        if (outcome == ZorvShopCheck::Outcome::FirstShopTaken)
            return getPayOrder(1);
        if (!paging.isCurrent(ticket))
            return Future<Done>::ready(Done {});
        requestShop = Json::object();
        requestShop["setAreaId"] = member(homeController->saleShop, "setAreaId");
        requestShop["shopId"] = member(homeController->saleShop, "shopId");
        PostOptions options;
        options.data = requestBody(ticket);
        options.cancelToken = paging.cancelToken();
        return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/paid/list")), std::move(options))
            .then(this, [this, ticket](const Json& answer) { handleAnswer(ticket, answer); });
    });
    done.onError(this, [this, ticket](std::exception_ptr) { endInFailure(ticket); });
    return toolkit::settled(this, done);
}

void PaidOrderListController::endInFailure(const PagedQuery::Ticket& ticket)
{
    if (!paging.isCurrent(ticket))
        return;
    if (ticket.first) {
        loading = false;
        failed = true;
    } else {
        paging.failed(ticket);
    }
}

void PaidOrderListController::handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer)
{
    if (!paging.isCurrent(ticket))
        return;
    if (answer.is_null() || ApiResultDetail::readCode(answer) != 200) {
        endInFailure(ticket);
        if (!answer.is_null())
            ZorvRequestResult::toastFailure(answer);
        return;
    }
    const Json& total = member(answer, "totalcount");
    const Json& data = member(answer, "data");
    if (!total.is_number_integer() || !data.is_array())
        throw JsonRead::ParseError("a page without its total or its rows");
    std::vector<PoListItemDetailModel> rows;
    rows.reserve(data.size());
    for (const Json& order : data) {
        if (!order.is_object())
            throw JsonRead::ParseError("an order that is no map");
        rows.push_back(PoListItemDetailModel::fromJson(order));
    }
    for (PoListItemDetailModel& row : rows) {
        const QString day = getFormatDate(row.createTime);
        const QString key = row.ordersId.value_or(QString());
        groups.add(day, std::move(row), key);
    }
    paging.succeeded(ticket, total.get<long long>());
    groupsVersion.set(groupsVersion() + 1);
    if (ticket.first) {
        loading = false;
        failed = false;
    }
}

void PaidOrderListController::retryListLoad()
{
    getPayOrder(1);
}

void PaidOrderListController::setIsSearch()
{
    searchMode = !searchMode();
}

void PaidOrderListController::searchData(int mode)
{
    searchFocus.unfocus();
    if (mode == 2) {
        setIsSearch();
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
    if (!result.isNull() && result.isValid())
        getPayOrder(1);
}
