/*
 * Settles which duty area applies, then loads the roles of that area. getStaff is the way in for
 * the first load, a retry, a pull and a newly chosen area. With no kept area it goes through
 * initGetArea, which takes the first one and calls getStaff again; otherwise checkArea confirms or
 * replaces the kept id before the roles are requested. The id in the session holder is the one
 * that counts, and the screen's own copy follows it. A generation number from the query guard lets
 * a load notice that a newer one has begun.
 */
#include "modules/queryDutyPage/queryDuty/QueryDutyController.h"

#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesUtil.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/requests/ZorvRequestResult.h"

#include <optional>

namespace {

QString path(const char* p)
{
    return HttpsClient::address(QString::fromLatin1(p));
}

// The areas of a code-200 answer, or none; a code-200 answer without a list of areas cannot be
// read and throws.
std::optional<Json> areasOf(const Json& answer)
{
    if (!ZorvRequestResult::isOk(answer))
        return std::nullopt;
    const Json& data = answer.contains("data") ? answer["data"] : Json();
    if (!data.is_array())
        throw std::runtime_error("area list is not a list");
    return data;
}

// The id counts only as a JSON integer: 7 is taken, the text "7" is not.
std::optional<long long> areaId(const Json& area)
{
    if (!area.is_object() || !area.contains("id") || !area["id"].is_number_integer())
        return std::nullopt;
    return area["id"].get<long long>();
}

}  // namespace

QueryDutyController::QueryDutyController(QObject* parent) : toolkit::Controller(parent)
{
    homeController = toolkit::find<HomeController>();
}

void QueryDutyController::onInit()
{
    getStaff();
}

Json QueryDutyController::tenantQuery() const
{
    Json query = Json::object();
    const auto tenant = homeController->userDetail ? homeController->userDetail->sysTenantId : std::nullopt;
    // Without a user or a tenant the key is still sent, with null as its value.
    query["sysTenantId"] = tenant ? Json(*tenant) : Json();
    return query;
}

Future<Done> QueryDutyController::getStaff()
{
    // Makes this load the current one. Callbacks of an earlier load then find their number
    // outdated and leave the list and the flags to this one.
    const int generation = queryGuard.begin();
    loading = true;
    failed = false;
    // Emptied after loading goes up, since the view's lines are indexes into this list and are
    // built only while nothing loads.
    staffList.clear();
    // Serves both branches below. The check keeps a late failure of an old load from marking the
    // newer one as failed.
    auto fail = [this, generation] {
        if (!queryGuard.isCurrent(generation))
            return;
        failed = true;
        loading = false;
    };
    if (homeController->dutyAreaId == -1) {
        // On true nothing is left to do: initGetArea has already started another getStaff, and the
        // flags belong to that load.
        Future<Done> first = initGetArea().then(this, [fail](bool taken) {
            if (!taken)
                fail();
        });
        first.onError(this, [fail](std::exception_ptr) { fail(); });
        return first;
    }
    Future<Done> done = checkArea().then(this, [this, generation](const Done&) -> Future<Done> {
        if (!queryGuard.isCurrent(generation))
            return Future<Done>::ready(Done {});
        // Copied only now, because checkArea may just have replaced the id in the session holder.
        dutyAreaId = homeController->dutyAreaId;
        Json query = tenantQuery();
        query["setAreaId"] = dutyAreaId;
        return HttpsClient::get(path("/m/zorvApp/employeeFlow/listRoleFlow"), query).then(this, [this, generation](const Json& answer) {
            if (!queryGuard.isCurrent(generation))
                return;
            if (!ZorvRequestResult::isOk(answer)) {
                failed = true;
                loading = false;
                // The load counts as failed either way; a null answer merely shows no toast.
                if (!answer.is_null())
                    ZorvRequestResult::toastFailure(answer);
                return;
            }
            const Json& data = answer.contains("data") ? answer["data"] : Json();
            if (!data.is_array())
                throw std::runtime_error("role list is not a list");
            for (const Json& entry : data)
                staffList.push_back(StaffModel::fromJson(entry));
            failed = false;
            loading = false;
        });
    });
    // A malformed answer ends the load in the failed state, without a toast.
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return done;
}

Future<Done> QueryDutyController::checkArea()
{
    return HttpsClient::get(path("/m/zorvApp/employeeFlow/getSetArea"), tenantQuery()).then(this, [this](const Json& answer) {
        const auto areas = areasOf(answer);
        if (!areas)
            return;  // the kept area stays
        // Holds the id of the first entry while the loop looks for the kept one. With 7 kept and
        // areas 3 and 5 the choice becomes 3; with areas 3 and 7 the loop returns and nothing is
        // stored. An empty list gives -1, and so does a first entry without an integer id, even if
        // later entries have one.
        std::optional<long long> first;
        for (const Json& area : *areas) {
            const auto id = areaId(area);
            if (!first)
                first = id.value_or(-1);
            if (id && *id == homeController->dutyAreaId)
                return;
        }
        homeController->setDutyAreaId(first.value_or(-1));
        storeDutyAreaId();
    });
}

Future<bool> QueryDutyController::initGetArea()
{
    return HttpsClient::get(path("/m/zorvApp/employeeFlow/getSetArea"), tenantQuery()).then(this, [this](const Json& answer) {
        const auto areas = areasOf(answer);
        if (!areas || areas->empty())
            return false;
        const auto id = areaId(areas->front());
        if (!id)
            return false;
        dutyAreaId = *id;
        homeController->setDutyAreaId(*id);
        // The session id has to be set by now: getStaff tests it, and at -1 it would come straight
        // back here.
        getStaff();
        storeDutyAreaId();
        return true;
    });
}

// Writes the session holder's id, not the screen's copy, so callers must set it there first.
void QueryDutyController::storeDutyAreaId()
{
    PreferencesUtil::setStringData(QStringLiteral("dutyAreaId"), QString::number(homeController->dutyAreaId));
}

Future<Done> QueryDutyController::selectArea()
{
    Json args = Json::object();
    args["setAreaId"] = dutyAreaId;
    return toolkit::Navigator::instance()
        .toNamed(QStringLiteral("/select-area"), QVariant::fromValue(args))
        .then(this, [this](const QVariant& result) { applyChosenArea(result); });
}

void QueryDutyController::applyChosenArea(const QVariant& result)
{
    if (!result.isValid() || !result.canConvert<Json>())
        return;
    const Json answer = result.value<Json>();
    const auto id = answer.is_object() && answer.contains("setAreaId") && answer["setAreaId"].is_number_integer()
        ? std::optional<long long>(answer["setAreaId"].get<long long>())
        : std::nullopt;
    if (!id)
        return;
    // Comes before storing and loading, as both work from the session id; setting only the
    // screen's copy would save and load the previous area.
    homeController->setDutyAreaId(*id);
    dutyAreaId = *id;
    storeDutyAreaId();
    getStaff();
}

void QueryDutyController::openEmployee(const Json& employee)
{
    if (dutyAreaId == -1) {
        WindowToast::show(tr_(QStringLiteral("请选择值班区域")));
        return;
    }
    if (!employee.is_object() || !employee.contains("id") || !employee["id"].is_number_integer())
        return;  // a row without an employee id has no history to open
    Json args = Json::object();
    args["setAreaId"] = dutyAreaId;
    // The key is sent even when the employee has no name, with an empty text as its value.
    args["staffName"] = employee.contains("name") ? Json(JsonUtil::displayText(employee["name"]).toStdString()) : Json("");
    args["userId"] = employee["id"];
    toolkit::Navigator::instance().toNamed(QStringLiteral("/staff-duty"), QVariant::fromValue(args));
}
