#include "modules/queryDutyPage/staffDuty/StaffDutyController.h"

#include "http/HttpsClient.h"
#include "utils/ZorvRequestResult.h"

#include <QDateTime>

#include <stdexcept>

StaffDutyController::StaffDutyController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    if (args.is_object()) {
        setAreaId = args.contains("setAreaId") ? args["setAreaId"] : Json();
        staffName = args.contains("staffName") ? JsonUtil::displayText(args["staffName"]) : QString();
        userId = args.contains("userId") ? args["userId"] : Json();
    }
}

void StaffDutyController::onInit()
{
    getDutyList();
}

Json StaffDutyController::getDutyMap() const
{
    Json query = Json::object();
    query["pageNum"] = pageNum;
    query["pageSize"] = pageSize;
    query["setAreaId"] = setAreaId;
    query["userId"] = userId;
    return query;
}

Future<Done> StaffDutyController::getDutyList(bool refresh)
{
    refresh = refresh || pageNum == 1;
    const int generation = refresh ? queryGuard.begin() : queryGuard.generation;
    if (refresh) {
        loading = true;
        failed = false;
    }
    // A further page that fails gives its page number back, so load-more asks for it again.
    auto fail = [this, generation, refresh] {
        if (!queryGuard.isCurrent(generation))
            return;
        if (refresh) {
            failed = true;
            loading = false;
        } else if (pageNum > 1) {
            --pageNum;
        }
    };
    Future<Done> done = HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/employeeFlow/history")), getDutyMap())
                            .then(this, [this, generation, refresh, fail](const Json& answer) {
                                if (!queryGuard.isCurrent(generation))
                                    return;
                                if (!ZorvRequestResult::isOk(answer)) {
                                    fail();
                                    if (!answer.is_null())
                                        ZorvRequestResult::toastFailure(answer);
                                    return;
                                }
                                const Json& data = answer.contains("data") ? answer["data"] : Json();
                                if (!data.is_object() || !data.contains("total") || !data["total"].is_number_integer()
                                    || !data.contains("list") || !data["list"].is_array())
                                    throw std::runtime_error("shift history answer is malformed");
                                total = data["total"].get<long long>();
                                if (!refresh && !dutyList().empty())
                                    dutyList.update([&data](Json& rows) { rows.insert(rows.end(), data["list"].begin(), data["list"].end()); });
                                else
                                    dutyList.update([&data](Json& rows) { rows = data["list"]; });
                                if (refresh) {
                                    failed = false;
                                    loading = false;
                                }
                            });
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return done;
}

void StaffDutyController::retryListLoad()
{
    pageNum = 1;
    dutyList.update([](Json& rows) { rows = Json::array(); });
    getDutyList(true);
}

Future<Done> StaffDutyController::pullToRefresh()
{
    pageNum = 1;
    dutyList.update([](Json& rows) { rows = Json::array(); });
    return getDutyList(true);
}

Future<Done> StaffDutyController::loadMore()
{
    if (!hasMore())
        return Future<Done>::ready(Done {});
    ++pageNum;
    return getDutyList();
}

QString StaffDutyController::getTime(const Json& value)
{
    if (value.is_null())
        return QString();
    bool ok = false;
    const qint64 seconds = value.is_number() ? qint64(value.get<double>()) : JsonUtil::displayText(value).toLongLong(&ok);
    if (!value.is_number() && !ok)
        return QString();
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
