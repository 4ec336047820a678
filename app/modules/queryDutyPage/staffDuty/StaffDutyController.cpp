/*
 * Loads one employee's shifts page by page into dutyList, which the screen observes. Each load
 * holds a ticket from paging, and both its answer and its failure check that ticket before
 * touching any state, so a late answer of a superseded query changes nothing. Only a first page
 * drives loading and failed; a further page that fails leaves the shown rows alone.
 */
#include "modules/queryDutyPage/staffDuty/StaffDutyController.h"

#include "http/HttpsClient.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDateTime>

#include <stdexcept>

StaffDutyController::StaffDutyController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    // Arguments that are no Json object leave both ids null and the name empty; an absent key does
    // the same for its own field.
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    if (args.is_object()) {
        setAreaId = args.contains("setAreaId") ? args["setAreaId"] : Json();
        staffName = args.contains("staffName") ? JsonUtil::displayText(args["staffName"]) : QString();
        userId = args.contains("userId") ? args["userId"] : Json();
    }
}

void StaffDutyController::onInit()
{
    getDutyList(true);
}

Json StaffDutyController::getDutyMap(const PagedQuery::Ticket& ticket) const
{
    Json query = Json::object();
    query["pageNum"] = ticket.page;
    query["pageSize"] = ticket.size;
    query["setAreaId"] = setAreaId;
    query["userId"] = userId;
    return query;
}

Future<Done> StaffDutyController::getDutyList(bool refresh)
{
    // Without a ticket there is nothing to ask for, and the call ends as done without a request.
    std::optional<PagedQuery::Ticket> next = refresh ? paging.fresh() : paging.next();
    if (!next)
        return Future<Done>::ready(Done {});
    const PagedQuery::Ticket ticket = *next;
    if (ticket.first) {
        loading = true;
        failed = false;
    }
    auto fail = [this, ticket] {
        if (!paging.isCurrent(ticket))
            return;
        paging.failed(ticket);
        if (ticket.first) {
            failed = true;
            loading = false;
        }
    };
    Future<Done> done = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/employeeFlow/history")), getDutyMap(ticket))
                            .then(this, [this, ticket, fail](const Json& answer) {
                                if (!paging.isCurrent(ticket))
                                    return;
                                // A refused answer ends like a transport error, but with a toast
                                // unless the answer is null.
                                if (!ZorvRequestResult::isOk(answer)) {
                                    fail();
                                    if (!answer.is_null())
                                        ZorvRequestResult::toastFailure(answer);
                                    return;
                                }
                                const Json& data = answer.contains("data") ? answer["data"] : Json();
                                // The shape is checked before paging.succeeded, so a malformed
                                // answer is never recorded as a loaded page.
                                if (!data.is_object() || !data.contains("total") || !data["total"].is_number_integer()
                                    || !data.contains("list") || !data["list"].is_array())
                                    throw std::runtime_error("shift history answer is malformed");
                                paging.succeeded(ticket, data["total"].get<long long>());
                                // A further page is appended, so 20 shown rows and 20 received
                                // ones make 40; a first page, or any page that meets an empty
                                // list, replaces the content.
                                if (!ticket.first && !dutyList().empty())
                                    dutyList.update([&data](Json& rows) { rows.insert(rows.end(), data["list"].begin(), data["list"].end()); });
                                else
                                    dutyList.update([&data](Json& rows) { rows = data["list"]; });
                                if (ticket.first) {
                                    failed = false;
                                    loading = false;
                                }
                            });
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return done;
}

void StaffDutyController::retryListLoad()
{
    dutyList.update([](Json& rows) { rows = Json::array(); });
    getDutyList(true);
}

Future<Done> StaffDutyController::pullToRefresh()
{
    // The rows go before the request starts, so a refresh that fails leaves an empty list with
    // failed set.
    dutyList.update([](Json& rows) { rows = Json::array(); });
    return getDutyList(true);
}

QString StaffDutyController::getTime(const Json& value)
{
    if (value.is_null())
        return QString();
    bool ok = false;
    // A number loses its fraction (90.7 becomes 90), while text has to be a whole integer: "90" is
    // read, "90s" gives "".
    const qint64 seconds = value.is_number() ? qint64(value.get<double>()) : JsonUtil::displayText(value).toLongLong(&ok);
    if (!value.is_number() && !ok)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
