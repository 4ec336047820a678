/*
 * Loads the areas with their shops, marks the current shop and stores a new choice. The load runs
 * in sequence: getUser finds the user, getShop needs that user for its request, and
 * initShopController turns the answer into marks. Marks are addressed by area index and then shop
 * index, parallel to data, so both must be built from the same lists. A tap goes through
 * chooseShop, which moves the mark, replaces shop and starts the store.
 */
#include "modules/selectShop/SelectShopController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Registry.h"
#include "utils/json/JsonMembers.h"

#include <stdexcept>

using JsonMembers::sameValue;

namespace {

// Returns a reference, hence the static empty array: a local one would be gone by the time the
// caller reads it. A missing or non-array list counts as no shops.
const Json& shopsOf(const Json& area)
{
    static const Json none = Json::array();
    if (!area.is_object())
        return none;
    auto it = area.find("zorvShopList");
    return it != area.end() && it->is_array() ? *it : none;
}

// Gives JSON null for a missing key or a non-object, so callers need no check of their own.
Json member(const Json& object, const char* key)
{
    if (!object.is_object())
        return Json();
    auto it = object.find(key);
    return it == object.end() ? Json() : *it;
}

}  // namespace

SelectShopController::SelectShopController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    const Json args = arguments.canConvert<Json>() ? arguments.value<Json>() : Json::object();
    const Json given = member(args, "shop");
    shop = given.is_object() ? given : Json::object();
    type = JsonUtil::string(args, "type");
}

void SelectShopController::onInit()
{
    _loadShops();
}

Future<Done> SelectShopController::_loadShops()
{
    Promise<Done> done;
    // Runs on success and on failure alike, so loaded becomes true and the returned future
    // resolves even when the user or the shops could not be fetched.
    auto finish = [this, done] {
        loaded = true;
        done.resolve(Done {});
    };
    auto loadedShops = getUser().then(this, [this](const Done&) { return getShop(); });
    loadedShops.then(this, [finish](const Done&) { finish(); });
    loadedShops.onError(this, [finish](std::exception_ptr) { finish(); });
    return done.future();
}

// Prefers the user already held by HomeController and falls back to the stored login record. An
// empty or non-object record leaves userDetail unset, which then makes getShop fail.
Future<Done> SelectShopController::getUser()
{
    auto* home = toolkit::Registry::instance().tryFind<HomeController>();
    if (home && home->userDetail) {
        userDetail = home->userDetail;
        return Future<Done>::ready(Done {});
    }
    return SecureSessionStore::getLoginInfo().then(this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        const Json json = JsonUtil::parse(text);
        if (json.is_object())
            userDetail = UserDetail::fromJson(json);  // a malformed record fails the load
    });
}

Future<Done> SelectShopController::getShop()
{
    if (!userDetail)
        return Future<Done>::failed(std::make_exception_ptr(std::runtime_error("no signed-in user")));
    Json params = Json::object();
    params["sysTenantId"] = userDetail->sysTenantId ? Json(*userDetail->sysTenantId) : Json();
    params["userId"] = userDetail->id ? Json(*userDetail->id) : Json();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/sale/getSetAreaShop")), params).then(this, [this](const Json& answer) {
        const auto result = ApiResult<>::fromDynamic(answer);
        if (!result.isSuccess())
            return;
        const Json list = result.data.value_or(Json::array());
        data = list.is_array() ? list : Json::array();
        initShopController();
    });
}

void SelectShopController::initShopController()
{
    // With no current shop given, no mark is set, whatever the ids hold.
    const bool haveShop = !shop.empty();
    std::vector<std::vector<bool>> marks;
    for (const Json& area : data) {
        std::vector<bool> flags;
        for (const Json& entry : shopsOf(area)) {
            // Both ids must match: a shop listed under areas 1 and 2 is marked under area 2 alone
            // when the current shop carries area 2.
            flags.push_back(haveShop && sameValue(member(shop, "setAreaId"), member(area, "setAreaId"))
                            && sameValue(member(shop, "shopId"), member(entry, "shopId")));
        }
        marks.push_back(std::move(flags));
    }
    selected.update([&marks](auto& value) {
        auto& lists = value;
        lists.insert(lists.end(), marks.begin(), marks.end());
    });
}

void SelectShopController::selectShop(int areaIndex, int shopIndex)
{
    loaded = false;
    std::vector<std::vector<bool>> marks;
    for (const Json& area : data)
        marks.emplace_back(shopsOf(area).size(), false);
    // The area index is checked before it is used to reach the inner list. Indexes out of range
    // leave no shop marked.
    if (areaIndex >= 0 && size_t(areaIndex) < marks.size() && shopIndex >= 0 && size_t(shopIndex) < marks[size_t(areaIndex)].size())
        marks[size_t(areaIndex)][size_t(shopIndex)] = true;
    selected.set(std::move(marks));
    loaded = true;
}

Future<Done> SelectShopController::storeSelectId()
{
    auto* home = toolkit::Registry::instance().tryFind<HomeController>();
    if (!home)
        return Future<Done>::ready(Done {});
    // Any type other than "sale", including an empty one, is stored under "item".
    return home->persistSelectedShop(shop, type == QLatin1String("sale") ? QStringLiteral("sale") : QStringLiteral("item"));
}

std::optional<Json> SelectShopController::chooseShop(int areaIndex, int shopIndex)
{
    const auto& marks = selected();
    // Both lists are checked at each level, since a row needs an entry in data as well as a mark.
    if (areaIndex < 0 || size_t(areaIndex) >= data.size() || size_t(areaIndex) >= marks.size())
        return std::nullopt;
    const Json& area = data[size_t(areaIndex)];
    const Json& shops = shopsOf(area);
    if (shopIndex < 0 || size_t(shopIndex) >= shops.size() || size_t(shopIndex) >= marks[size_t(areaIndex)].size())
        return std::nullopt;
    if (marks[size_t(areaIndex)][size_t(shopIndex)])
        return std::nullopt;
    // The references to area and shops stay valid here because selectShop changes the marks and
    // not data.
    selectShop(areaIndex, shopIndex);
    const Json& entry = shops[size_t(shopIndex)];
    Json chosen = Json::object();
    chosen["setAreaId"] = member(area, "setAreaId");
    chosen["setAreaName"] = member(area, "setAreaName");
    chosen["shopId"] = member(entry, "shopId");
    chosen["shopName"] = member(entry, "shopName");
    // Has to come before storeSelectId, which reads the shop from this member.
    shop = chosen;
    storeSelectId();
    Json result = Json::object();
    result["shop"] = shop;
    return result;
}
