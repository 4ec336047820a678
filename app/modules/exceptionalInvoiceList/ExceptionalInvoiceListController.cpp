/*
 * Loads the exceptional invoices page by page and groups them by day. The constructor fills the
 * filter choices and hands the base class three callbacks: one to start a load, one to send a page
 * request and one to take its answer. The chosen filter labels are looked up when a request is
 * built, and a ticket carries page and size from the request to the answer.
 */
#include "modules/exceptionalInvoiceList/ExceptionalInvoiceListController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "services/session/HomeController.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/dates/DateLabels.h"
#include "utils/json/JsonMembers.h"

using JsonMembers::member;

// m_shopCheck is initialised from homeController, so homeController must stay declared before it
// in the class.
ExceptionalInvoiceListController::ExceptionalInvoiceListController(QObject* parent)
    : toolkit::Controller(parent),
      homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::exceptionalInvoices)
{
    // The translated labels are the keys, so a selected label must match its key exactly to be
    // found again. Status 1 is reviewed, 2 is unreviewed.
    invoiceTypes.insert(tr_(QStringLiteral("所有发票类型")), Json::array({1, 2}));
    invoiceTypes.insert(tr_(QStringLiteral("已审核")), Json::array({1}));
    invoiceTypes.insert(tr_(QStringLiteral("未审核")), Json::array({2}));
    dayRanges.insert(tr_(QStringLiteral("≥1日")), 1);
    dayRanges.insert(tr_(QStringLiteral("≥2日")), 2);
    // The value is the code sent as timeType, not a number of days: "≥7日" sends 3.
    dayRanges.insert(tr_(QStringLiteral("≥7日")), 3);
    invoiceTypeLabel = tr_(QStringLiteral("所有发票类型"));
    dayRangeLabel = tr_(QStringLiteral("≥1日"));

    setUpLoad(
        this, &m_shopCheck, [this] { return getInvoiceData(); },
        [this](const PagedQuery::Ticket& t) {
            const Json& current = homeController->saleShop;
            // Setting keys needs a map, so anything else is replaced; other keys of an existing
            // map stay.
            if (!shop.is_object())
                shop = Json::object();
            shop["setAreaId"] = member(current, "setAreaId");
            shop["shopId"] = member(current, "shopId");
            PostOptions options;
            options.data = getRequestMap(t);
            options.cancelToken = paging.cancelToken();
            return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/exception/list")), std::move(options));
        },
        [this](const PagedQuery::Ticket& t, const Json& answer) { handleAnswer(t, answer); });
}

void ExceptionalInvoiceListController::onInit()
{
    getInvoiceData();
}

QString ExceptionalInvoiceListController::changeTime(long long seconds, int mode)
{
    return mode == 1 ? DateLabels::dayLabelWithWeekday(seconds) : DateLabels::dateTimeLabel(seconds);
}

// Reads shop, user and filters at the moment of the call, so each page request carries the
// selection current at that time.
Json ExceptionalInvoiceListController::getRequestMap(const PagedQuery::Ticket& ticket) const
{
    const Json& shop = homeController->saleShop;
    Json body = Json::object();
    body["pageNum"] = ticket.page;
    body["pageSize"] = ticket.size;
    body["queryText"] = "";
    body["setAreaId"] = member(shop, "setAreaId");
    body["shopId"] = member(shop, "shopId");
    // An unknown label falls back to both statuses, as the default choice does.
    body["statusList"] = invoiceTypes.value(invoiceTypeLabel(), Json::array({1, 2}));
    const auto& user = homeController->userDetail;
    // Sent as null when there is no user or the user has no tenant id.
    body["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json();
    body["timeType"] = dayRanges.value(dayRangeLabel(), 1);
    return body;
}

Future<Done> ExceptionalInvoiceListController::getInvoiceData()
{
    return loadFresh();
}

// Adds an accepted page to the day groups; without a total from acceptPage nothing is changed.
void ExceptionalInvoiceListController::handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer)
{
    const auto total = acceptPage(ticket, answer);
    if (!total)
        return;
    // Rows are collected before any is shown: if the third of ten has no createTime, the throw
    // comes before the first is added, so no half page appears.
    std::vector<std::pair<QString, Json>> rows;
    for (const Json& row : answer["data"]) {
        const auto created = JsonRead::integer(row, "createTime");
        if (!created)
            throw JsonRead::ParseError("a row without its time");
        // Mode 1 gives the day with its weekday and no time of day, so invoices of one day get the
        // same group key.
        rows.emplace_back(changeTime(*created, 1), row);
    }
    for (auto& [day, row] : rows)
        groups.add(day, std::move(row));
    pageShown(ticket, *total);
}

void ExceptionalInvoiceListController::reloadForShop(const Json& picked)
{
    shop = picked;
    getInvoiceData();
}
