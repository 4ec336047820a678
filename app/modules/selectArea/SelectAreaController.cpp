/*
 * Loads the tenant's areas and keeps one mark per area, in the same order as data. The load marks
 * the area whose id equals the one from the route; a tap goes through chooseArea, which moves the
 * mark and builds the route result.
 */
#include "modules/selectArea/SelectAreaController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/Registry.h"

SelectAreaController::SelectAreaController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    setAreaId = JsonUtil::integer(args, "setAreaId", -1);
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
}

void SelectAreaController::onInit()
{
    getArea();
}

Future<Done> SelectAreaController::getArea()
{
    data = Json::array();
    selected.set({});
    // Without a signed-in user no request is sent, and the future is already complete.
    if (!homeController || !homeController->userDetail)
        return Future<Done>::ready(Done {});
    Json params = Json::object();
    const auto tenant = homeController->userDetail->sysTenantId;
    params["sysTenantId"] = tenant ? Json(*tenant) : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/employeeFlow/getSetArea")), params).then(this, [this](const Json& answer) {
        const auto result = ApiResult<ApiPayload::List>::fromDynamic(answer);
        if (!result.isSuccess())
            return;
        // data is a plain member that observers are not told about, so it has to be filled before
        // selected and loaded change.
        data = result.data.value_or(Json::array());
        std::vector<bool> marks;
        // Comparing as doubles lets 7 and 7.0 match; an area without a numeric id stays unmarked.
        for (const Json& area : data)
            marks.push_back(area.is_object() && area.contains("id") && area["id"].is_number() && area["id"].get<double>() == double(setAreaId));
        selected.set(std::move(marks));
        loaded = true;
    });
}

// Rebuilds all marks, so at most one is set: index 1 of three areas gives false, true, false. An
// index out of range clears them all.
void SelectAreaController::selectArea(int index)
{
    std::vector<bool> marks(data.size(), false);
    loaded = false;
    if (index >= 0 && size_t(index) < marks.size())
        marks[size_t(index)] = true;
    selected.set(std::move(marks));
    loaded = true;
}

std::optional<Json> SelectAreaController::chooseArea(int index)
{
    const auto& marks = selected();
    if (index < 0 || size_t(index) >= data.size() || size_t(index) >= marks.size() || marks[size_t(index)])
        return std::nullopt;
    selectArea(index);
    Json result = Json::object();
    const Json& area = data[size_t(index)];
    result["setAreaId"] = area.is_object() && area.contains("id") ? area["id"] : Json();
    return result;
}
