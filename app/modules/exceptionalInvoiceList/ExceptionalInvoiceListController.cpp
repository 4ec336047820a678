#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"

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

ExceptionalInvoiceListController::ExceptionalInvoiceListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::exceptionalInvoices)
{
    invoiceTypes.insert(tr_(QStringLiteral("所有发票类型")), Json::array({1, 2}));
    invoiceTypes.insert(tr_(QStringLiteral("已审核")), Json::array({1}));
    invoiceTypes.insert(tr_(QStringLiteral("未审核")), Json::array({2}));
    dayRanges.insert(tr_(QStringLiteral("≥1日")), 1);
    dayRanges.insert(tr_(QStringLiteral("≥2日")), 2);
    dayRanges.insert(tr_(QStringLiteral("≥7日")), 3);
    invoiceTypeLabel = tr_(QStringLiteral("所有发票类型"));
    dayRangeLabel = tr_(QStringLiteral("≥1日"));

    m_load.context = this;
    m_load.paging = &paging;
    m_load.shopCheck = &m_shopCheck;
    m_load.reloadFresh = [this] { return getInvoiceData(); };
    m_load.request = [this](const PagedQuery::Ticket& t) {
        PostOptions options;
        options.data = getRequestMap(t);
        options.cancelToken = paging.cancelToken();
        return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/exception/list")), std::move(options));
    };
    m_load.onAnswer = [this](const PagedQuery::Ticket& t, const Json& answer) { handleAnswer(t, answer); };
    m_load.showFailed = [this] {
        loading = false;
        failed = true;
    };
}

void ExceptionalInvoiceListController::onInit()
{
    getInvoiceData();
}

QString ExceptionalInvoiceListController::changeTime(long long seconds, int mode)
{
    return mode == 1 ? DateLabels::dayLabelWithWeekday(seconds) : DateLabels::dateTimeLabel(seconds);
}

Json ExceptionalInvoiceListController::getRequestMap(const PagedQuery::Ticket& ticket) const
{
    const Json& shop = homeController->saleShop;
    Json body = Json::object();
    body["pageNum"] = ticket.page;
    body["pageSize"] = ticket.size;
    body["queryText"] = "";
    body["setAreaId"] = member(shop, "setAreaId");
    body["shopId"] = member(shop, "shopId");
    body["statusList"] = invoiceTypes.value(invoiceTypeLabel(), Json::array({1, 2}));
    const auto& user = homeController->userDetail;
    body["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    body["timeType"] = dayRanges.value(dayRangeLabel(), 1);
    return body;
}

Future<Done> ExceptionalInvoiceListController::getInvoiceData()
{
    return load(paging.fresh());
}

Future<Done> ExceptionalInvoiceListController::loadMore()
{
    const auto next = paging.next();
    if (!next)
        return Future<Done>::ready(Done {});
    return load(*next);
}

Future<Done> ExceptionalInvoiceListController::load(const PagedQuery::Ticket& ticket)
{
    if (ticket.first) {
        groups.clear();
        groupsVersion.set(groupsVersion() + 1);
        loading = true;
        failed = false;
    }
    return m_load.run(ticket);
}

void ExceptionalInvoiceListController::handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer)
{
    if (answer.is_null() || ApiResultDetail::readCode(answer) != 200) {
        m_load.fail(ticket);
        if (!answer.is_null())
            ZorvRequestResult::toastFailure(answer);
        return;
    }
    const Json& total = member(answer, "totalcount");
    const Json& data = member(answer, "data");
    if (!total.is_number_integer() || !data.is_array())
        throw JsonRead::ParseError("a page without its total or its rows");
    std::vector<std::pair<QString, Json>> rows;
    for (const Json& row : data) {
        if (!row.is_object())
            throw JsonRead::ParseError("a row that is no map");
        const auto created = JsonRead::integer(row, "createTime");
        if (!created)
            throw JsonRead::ParseError("a row without its time");
        rows.emplace_back(changeTime(*created, 1), row);
    }
    for (auto& [day, row] : rows)
        groups.add(day, std::move(row));
    paging.succeeded(ticket, total.get<long long>());
    groupsVersion.set(groupsVersion() + 1);
    if (ticket.first) {
        loading = false;
        failed = false;
    }
}

void ExceptionalInvoiceListController::retryListLoad()
{
    getInvoiceData();
}

void ExceptionalInvoiceListController::reloadForShop()
{
    getInvoiceData();
}
