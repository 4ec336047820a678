#include "modules/item/ItemController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Registry.h"
#include "utils/JsonMembers.h"

#include <algorithm>
#include <limits>

namespace {

using JsonMembers::member;
using JsonMembers::sameValue;

std::optional<double> stockOf(const Json& sku)
{
    const Json& v = member(sku, "stock");
    if (v.is_number())
        return v.get<double>();
    return std::nullopt;
}

// Keeps the first row of each goodsId (rows without one count as one id).
std::vector<ItemModel> firstOfEachId(std::vector<ItemModel> rows)
{
    std::vector<ItemModel> out;
    std::vector<std::optional<long long>> seen;
    for (auto& row : rows) {
        if (std::find(seen.begin(), seen.end(), row.goodsId) != seen.end())
            continue;
        seen.push_back(row.goodsId);
        out.push_back(std::move(row));
    }
    return out;
}

ItemModel withSkus(const ItemModel& row, const std::function<bool(double)>& keep)
{
    ItemModel reduced = row;
    Json skus = Json::array();
    for (const Json& sku : *row.childList) {
        const auto s = stockOf(sku);
        if (s && keep(*s))
            skus.push_back(sku);
    }
    reduced.childList = skus;
    return reduced;
}

}  // namespace

ItemController::ItemController(QObject* parent) : toolkit::Controller(parent)
{
    homeController = toolkit::find<HomeController>();
}

const std::vector<QColor>& ItemController::rowPalette()
{
    static const std::vector<QColor> palette {QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0x98, 0x00), QColor(0x21, 0x96, 0xF3),
                                              QColor(0x9C, 0x27, 0xB0), QColor(0x4C, 0xAF, 0x50), QColor(0x00, 0x00, 0x00),
                                              QColor(0xFF, 0xEB, 0x3B), QColor(0x64, 0xFF, 0xDA)};
    return palette;
}

void ItemController::onInit()
{
    getUser().then(this, [this](const Done&) { return getItem(); });
}

Future<Done> ItemController::getUser()
{
    if (homeController->userDetail) {
        userDetail = homeController->userDetail;
        return Future<Done>::ready(Done {});
    }
    return SecureSessionStore::getLoginInfo().then(this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        try {
            userDetail = UserDetail::fromJson(JsonUtil::parse(text));
        } catch (...) {
            // An unreadable stored answer leaves the user unknown.
        }
    });
}

void ItemController::onSearchChanged(const QString& text)
{
    searchText = text;
    if (text == lastSearchText)
        return;
    lastSearchText = text;
    getItem();
}

Json ItemController::getItemData() const
{
    const Json& shop = homeController->saleShop;
    Json body = Json::object();
    body["pageNum"] = 1;
    body["pageSize"] = 100;
    body["search"] = searchText().toStdString();
    body["setAreaId"] = member(shop, "setAreaId");
    body["shopId"] = member(shop, "shopId");
    body["sysTenantId"] = userDetail && userDetail->sysTenantId ? Json(*userDetail->sysTenantId) : Json();
    return body;
}

Json ItemController::shopParams() const
{
    const auto& user = homeController->userDetail;
    if (!user)
        throw std::runtime_error("no signed-in user");
    Json params = Json::object();
    params["sysTenantId"] = user->sysTenantId ? Json(*user->sysTenantId) : Json("");
    params["userId"] = user->id ? Json(*user->id) : Json("");
    return params;
}

Future<Done> ItemController::storeSelectId(const Json& shop)
{
    return homeController->persistSelectedShop(shop, QStringLiteral("sale"));
}

Future<Done> ItemController::getItem()
{
    const int generation = queryGuard.begin();
    cancelToken = queryGuard.cancelToken;
    allRows.clear();
    expandedFlags.set({});
    shownRows.set({});
    if (homeController->saleShop.empty()) {
        initGetShop();
        loaded = true;
        return Future<Done>::ready(Done {});
    }
    auto finish = [this, generation] {
        if (queryGuard.isCurrent(generation))
            loaded = true;
    };
    Future<Done> done = checkExistShop().then(this, [this, generation, finish](const Done&) -> Future<Done> {
        if (!queryGuard.isCurrent(generation))
            return Future<Done>::ready(Done {});
        PostOptions options;
        options.data = getItemData();
        options.cancelToken = cancelToken;
        return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/skuStock/skuStock")), std::move(options))
            .then(this, [this, generation, finish](const Json& answer) {
                if (!queryGuard.isCurrent(generation))
                    return;
                if (!answer.is_null() && ApiResultDetail::readCode(answer) == 200) {
                    const Json& data = member(answer, "data");
                    std::vector<bool> flags;
                    if (data.is_array()) {
                        for (const Json& row : data) {
                            if (!row.is_object())
                                continue;
                            allRows.push_back(ItemModel::fromJson(row));
                            flags.push_back(false);
                        }
                    }
                    expandedFlags.set(flags);
                    filterDropData();
                }
                finish();
            });
    });
    done.onError(this, [this, generation, finish](std::exception_ptr) {
        if (queryGuard.isCurrent(generation)) {
            allRows.clear();
            expandedFlags.set({});
            shownRows.set({});
        }
        finish();
    });
    return done;
}

void ItemController::initGetShop()
{
    Json params;
    try {
        params = shopParams();
    } catch (...) {
        return;
    }
    HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/skuStock/shopList")), params).then(this, [this](const Json& answer) {
        if (answer.is_null() || ApiResultDetail::readCode(answer) != 200)
            return;
        const Json& areas = member(answer, "data");
        if (!areas.is_array())
            return;
        for (const Json& area : areas) {
            const Json& shops = member(area, "shopList");
            if (!shops.is_array() || shops.empty())
                continue;
            Json selection = Json::object();
            selection["setAreaId"] = member(area, "id");
            selection["shopId"] = member(shops.front(), "id");
            homeController->setAreaIdAndShopId(selection);
            storeSelectId(selection);
            getItem();
            return;
        }
    });
}

Future<Done> ItemController::checkExistShop()
{
    Json params;
    try {
        params = shopParams();
    } catch (...) {
        return Future<Done>::failed(std::current_exception());  // no user: nothing is sent
    }
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/sale/getSetAreaShop")), params).then(this, [this](const Json& answer) {
        const Json& areas = member(answer, "data");
        if (answer.is_null() || ApiResultDetail::readCode(answer) != 200 || !areas.is_array())
            return;
        const Json& current = homeController->saleShop;
        std::optional<Json> first;
        for (const Json& area : areas) {
            const Json& shops = member(area, "zorvShopList");
            if (!area.is_object() || !shops.is_array())
                continue;
            for (const Json& shop : shops) {
                if (!shop.is_object())
                    continue;
                if (!first)
                    first = Json {{"setAreaId", member(area, "setAreaId")}, {"shopId", member(shop, "shopId")}};
                if (sameValue(member(area, "setAreaId"), member(current, "setAreaId"))
                    && sameValue(member(shop, "shopId"), member(current, "shopId")))
                    return;
            }
        }
        const Json replacement = first.value_or(Json::object());
        homeController->setAreaIdAndShopId(replacement);
        storeSelectId(replacement);
    });
}

std::vector<ItemModel> ItemController::filterDropData(const std::vector<ItemModel>& rows, const QString& filterKey)
{
    if (filterKey == lowStock) {
        double lowest = std::numeric_limits<double>::infinity();
        for (const ItemModel& row : rows) {
            if (row.childList) {
                for (const Json& sku : *row.childList)
                    if (const auto s = stockOf(sku))
                        lowest = std::min(lowest, *s);
            } else if (row.stock) {
                lowest = std::min(lowest, *row.stock);
            }
        }
        std::vector<ItemModel> kept;
        for (const ItemModel& row : rows) {
            if (!row.childList) {
                if (row.stock && *row.stock == lowest)
                    kept.push_back(row);
                continue;
            }
            ItemModel reduced = withSkus(row, [lowest](double s) { return s == lowest; });
            if (!reduced.childList->empty())
                kept.push_back(std::move(reduced));
        }
        return firstOfEachId(std::move(kept));
    }
    if (filterKey == outOfStock) {
        std::vector<ItemModel> kept;
        for (const ItemModel& row : rows) {
            if (!row.childList) {
                if (row.stock && *row.stock <= 0)
                    kept.push_back(row);
                continue;
            }
            if (row.stock)
                continue;  // an item with SKU entries and a stock of its own is never listed
            ItemModel reduced = withSkus(row, [](double s) { return s <= 0; });
            if (!reduced.childList->empty())
                kept.push_back(std::move(reduced));
        }
        return firstOfEachId(std::move(kept));
    }
    return rows;
}

void ItemController::filterDropData()
{
    shownRows.set(filterDropData(allRows, filterLabel()));
}

void ItemController::chooseFilter(const QString& key)
{
    filterLabel = key;
    filterDropData();
}

void ItemController::toggleRow(int index)
{
    expandedFlags.update([index](std::vector<bool>& flags) {
        if (index >= 0 && size_t(index) < flags.size())
            flags[size_t(index)] = !flags[size_t(index)];
    });
}

void ItemController::applyPickedShop(const Json& shop)
{
    homeController->setAreaIdAndShopId(shop);
    loaded = false;
    getItem();
}
