/*
 * Loads the stock of the shop's items and narrows it on the device. getItem() empties the lists,
 * has the shop checked, posts getItemData() and keeps the parsed rows in allRows; filterDropData()
 * then derives shownRows from them, so a new filter needs no request. Each load takes a generation
 * from queryGuard, and an answer that a newer load has overtaken is dropped. expandedFlags is
 * sized to allRows, which also covers shownRows, because filtering never adds rows.
 */
#include "modules/item/ItemController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "services/session/HomeController.h"
#include "services/session/SecureSessionStore.h"
#include "toolkit/Registry.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvRequestResult.h"

#include <algorithm>
#include <limits>

namespace {

using JsonMembers::member;

// Anything but a JSON number, such as the text "5", gives no stock, and an SKU without one passes
// neither stock filter.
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
        // Two empty optionals compare equal, so the ids 7, none, 7, none leave just the first two
        // rows.
        if (std::find(seen.begin(), seen.end(), row.goodsId) != seen.end())
            continue;
        // The id is noted before the row is moved away.
        seen.push_back(row.goodsId);
        out.push_back(std::move(row));
    }
    return out;
}

// Works on a copy, so the full SKU list stays in the source row for the next filter. The row must
// have a childList, which is read unchecked; the result's list may be empty, and callers drop such
// rows.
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

// homeController is declared before m_shopCheck and is therefore initialised first; swapping the
// declarations would hand the shop check an unset pointer.
ItemController::ItemController(QObject* parent)
    : toolkit::Controller(parent), homeController(toolkit::find<HomeController>()),
      m_shopCheck(homeController, ZorvShopCheckMember::itemList)
{
}

// The view picks a colour with index % 8, so row index 9 takes entry 1; with fewer than eight
// entries that lookup would run past the end.
const std::vector<QColor>& ItemController::rowPalette()
{
    static const std::vector<QColor> palette {QColor(0xF4, 0x43, 0x36), QColor(0xFF, 0x98, 0x00), QColor(0x21, 0x96, 0xF3),
                                              QColor(0x9C, 0x27, 0xB0), QColor(0x4C, 0xAF, 0x50), QColor(0x00, 0x00, 0x00),
                                              QColor(0xFF, 0xEB, 0x3B), QColor(0x64, 0xFF, 0xDA)};
    return palette;
}

void ItemController::onInit()
{
    // The user comes first, because getItemData() takes sysTenantId from userDetail.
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
    // A null and an empty QString compare equal, so closing a search field that was never typed in
    // starts no load.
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
    // An unknown user or tenant is sent as JSON null; the field itself is still there.
    body["sysTenantId"] = userDetail && userDetail->sysTenantId ? Json(*userDetail->sysTenantId) : Json();
    return body;
}

Future<Done> ItemController::storeSelectId(const Json& shop)
{
    return m_shopCheck.storeSelectId(shop);
}

Future<Done> ItemController::getItem()
{
    // The callbacks below capture this number and compare it with the guard's, so a slow answer
    // for "ab" cannot replace the rows for "abc".
    const int generation = queryGuard.begin();
    cancelToken = queryGuard.cancelToken;
    // allRows is emptied as well, or a filter chosen during the load would bring the old rows
    // back.
    allRows.clear();
    expandedFlags.set({});
    shownRows.set({});
    // Without a shop the first shop is looked for behind the empty list, not the indicator.
    if (!m_shopCheck.hasShop())
        loaded = true;
    // A load that cannot show the shop's stock ends in the empty list; a refusal of the service
    // is told by its toast, so that the empty list is not taken for "no stock".
    auto fail = [this, generation] {
        if (!queryGuard.isCurrent(generation))
            return;
        allRows.clear();
        expandedFlags.set({});
        shownRows.set({});
        loaded = true;
    };
    Future<Done> done = m_shopCheck.ensure(this).then(this, [this, generation, fail](ZorvShopCheck::Outcome outcome) -> Future<Done> {
        if (outcome == ZorvShopCheck::Outcome::NoShop) {
            fail();
            return Future<Done>::ready(Done {});
        }
        if (!queryGuard.isCurrent(generation))
            return Future<Done>::ready(Done {});
        // Starts over with the shop just taken. The inner load has a generation of its own, so
        // this one's fail() no longer touches the lists, and returning its future makes the outer
        // one wait for it.
        if (outcome == ZorvShopCheck::Outcome::FirstShopTaken)
            return getItem();
        PostOptions options;
        options.data = getItemData();
        options.cancelToken = cancelToken;
        return HttpsClient::post(HttpsClient::address(QStringLiteral("/m/zorvApp/skuStock/skuStock")), std::move(options))
            .then(this, [this, generation, fail](const Json& answer) {
                if (!queryGuard.isCurrent(generation))
                    return;
                if (answer.is_null()) {  // cancelled: nothing to show, nothing failed
                    loaded = true;
                    return;
                }
                if (ApiResultDetail::readCode(answer) != 200) {
                    fail();
                    ZorvRequestResult::toastFailure(answer);
                    return;
                }
                const Json& data = member(answer, "data");
                // Null data counts as no rows; any other value that is no array, such as an
                // object, is thrown as a failed load.
                if (!data.is_array() && !data.is_null())
                    throw JsonRead::ParseError("stock rows that are no list");
                std::vector<ItemModel> rows;
                if (data.is_array()) {
                    for (const Json& row : data)
                        if (row.is_object())
                            rows.push_back(ItemModel::fromJson(row));
                }
                allRows = std::move(rows);
                // The flags are sized before filterDropData() publishes the rows, and loaded
                // follows last, so the indicator gives way to a finished list.
                expandedFlags.set(std::vector<bool>(allRows.size(), false));
                filterDropData();
                loaded = true;
            });
    });
    done.onError(this, [fail](std::exception_ptr) { fail(); });
    return toolkit::settled(this, done);
}

std::vector<ItemModel> ItemController::filterDropData(const std::vector<ItemModel>& rows, const QString& filterKey)
{
    if (filterKey == lowStock) {
        // With stocks 4 and 2 and an item whose SKUs hold 2 and 7, the lowest is 2: the second
        // item stays, and the third stays with its first SKU alone. If no stock is known this
        // remains infinity and nothing is kept.
        double lowest = std::numeric_limits<double>::infinity();
        for (const ItemModel& row : rows) {
            // An item with SKU entries counts through those alone; its own stock plays no part in
            // this filter.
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
            // Exact comparison works here, because lowest is a copy of one of these very values.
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
            // Zero and below count as out of stock: SKUs with 3, 0 and -2 leave the last two.
            ItemModel reduced = withSkus(row, [](double s) { return s <= 0; });
            if (!reduced.childList->empty())
                kept.push_back(std::move(reduced));
        }
        return firstOfEachId(std::move(kept));
    }
    // Other keys, allItems among them, return the rows as they came, repeated ids included.
    return rows;
}

void ItemController::filterDropData()
{
    shownRows.set(filterDropData(allRows, filterLabel()));
}

void ItemController::chooseFilter(const QString& key)
{
    // Set first, since filterDropData() reads the label.
    filterLabel = key;
    filterDropData();
}

void ItemController::toggleRow(int index)
{
    expandedFlags.update([index](std::vector<bool>& flags) {
        // An index outside the flags changes nothing, for instance after a new load has emptied
        // them.
        if (index >= 0 && size_t(index) < flags.size())
            flags[size_t(index)] = !flags[size_t(index)];
    });
}

void ItemController::reloadForShop()
{
    // Must come before getItem(), which sets loaded to true at once when there is no shop; the
    // reverse order would undo that.
    loaded = false;
    getItem();
}
