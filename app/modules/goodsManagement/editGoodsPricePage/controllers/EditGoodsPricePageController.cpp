/*
 * Loads the prices of a goods item, keeps them as editable rows, checks them against each other
 * and posts them back. The answer is split into fixed rows, minimum rows and two maps of quantity
 * tiers. Typing a price or a start writes into a row and reruns the checks that set the error
 * marks. A save repeats those checks, builds the request from the rows' texts and sends it. A tier
 * is a list with one row per SKU, and its first row is read for the quantities, the deleted flag,
 * the expanded state and the quantity mark of the whole tier.
 */
#include "modules/goodsManagement/editGoodsPricePage/controllers/EditGoodsPricePageController.h"

#include "http/HttpsClient.h"
#include "model/JsonRead.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "services/session/HomeController.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"
#include "utils/json/JsonMembers.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/numbers/NumberJson.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDateTime>

#include <cmath>
#include <map>

using JsonMembers::member;

namespace {

// The service's element keys under the keys of a price row.
const std::pair<const char*, const char*> kRowKeys[] = {
    {"name", "goodsName"},   {"id", "id"},     {"shop_id", "shopId"}, {"goods_sku_id", "goodsSkuId"},
    {"type", "type"},        {"b_num", "bNum"}, {"e_num", "eNum"},     {"price", "price"},
    {"is_checked", "isChecked"}, {"update_time", "updateTime"}, {"create_time", "createTime"},
};

// A list in the answer; an absent one is empty when `required` is false.
Json priceListOf(const Json& data, const char* key, bool required)
{
    const std::optional<Json> list = JsonRead::list(data, key);
    if (!list && required)
        throw JsonRead::ParseError(std::string("missing list: ") + key);
    return list.value_or(Json::array());
}

// The result points into the list passed in, so that list has to outlive it. A throw here ends as
// the page's error state, because initData catches it.
const Json& mapAt(const Json& list, size_t i)
{
    if (!list[i].is_object())
        throw JsonRead::ParseError("price element is not a map");
    return list[i];
}

// One SKU's minimum during a check or a save: the number to compare with, the text it came from,
// and the row's index, so that the mark lands on the right row.
struct MinimumEntry {
    double price = 0;
    QString text;
    int position = 0;
    bool pass = true;
};

// The minimum rows by SKU (-1 without one); a later row of a SKU replaces an earlier one.
std::map<long long, MinimumEntry> minimumTable(PriceList* rows)
{
    std::map<long long, MinimumEntry> table;
    if (!rows)
        return table;
    // Rows for the SKUs 7, 9 and 7 give two entries, and the one for 7 holds position 2.
    for (int i = 0; i < int(rows->size()); ++i) {
        const GoodsPriceItem& item = (*rows)[size_t(i)]->item;
        table[item.goods_sku_id.value_or(-1)] = MinimumEntry {NumberJson::valueOf(item.price_str), item.price_str, i, true};
    }
    return table;
}

long long nowSeconds()
{
    // Rounds to the nearest second instead of cutting off: 1500 ms gives 2.
    return std::llround(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

// An absent value becomes JSON null, so its key stays in the object that is sent.
template <class T>
Json priceOrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

// Being no template, this overload wins for an optional QString and hands the text to the JSON
// library as a UTF-8 std::string.
Json priceOrNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}

}  // namespace

EditGoodsPricePageController::EditGoodsPricePageController(QObject* parent) : toolkit::Controller(parent) {}

// The home controller has to be found before initData runs, because the request's shop id is read
// from it. The route is taken now too, for closeEditor to use after a successful save.
void EditGoodsPricePageController::onInit()
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    m_route = toolkit::Registry::instance().currentOwner();
    initData();
}

// Null JSON without a home controller, so callers need no check of their own.
Json EditGoodsPricePageController::shopIdValue() const
{
    return homeController ? member(homeController->saleShop, "shopId") : Json();
}

// The future gives true only when the detail was read and held the required rows. A failure sets
// isError before isLoaded, so code that waits for isLoaded finds the outcome in place.
Future<bool> EditGoodsPricePageController::initData()
{
    const QVariant args = toolkit::Navigator::instance().arguments();
    try {
        if (args.canConvert<Json>() && args.value<Json>().is_object())
            goodsItem = GoodsListItemModel::fromJson(routeArgumentsObject(args));
    } catch (const JsonRead::ParseError&) {
        isError = true;
        isLoaded = true;
        // Route arguments that cannot be read end here without a request, as there is no goods
        // item to ask for.
        return Future<bool>::ready(false);
    }
    Json params = Json::object();
    params["goodsId"] = priceOrNull(goodsItem.id);
    params["shopId"] = shopIdValue();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/queryPriceDetail")), params).then(this, [this](const Json& answer) {
        try {
            loadPriceDetail(answer);
        } catch (const std::exception&) {
            // A record of the wrong shape (JsonRead) or a value nlohmann cannot convert.
            isError = true;
        }
        isLoaded = true;
        return !isError();
    });
}

// Both maps need rows under key 0. If the first fixed element has an empty SKU list, that key is
// missing and the load counts as failed, even when a later element has rows.
bool EditGoodsPricePageController::hasRequiredPriceRows(PriceTierMap& fixed, PriceTierMap& minimum)
{
    const PriceList* f = fixed.list(0);
    const PriceList* m = minimum.list(0);
    return f && !f->empty() && m && !m->empty();
}

// The first checked element decides and later ones no longer change it. As loadPriceDetail reads
// fixed, then floating, then tiered elements, that is also the order of preference. A checked
// element without a type counts as fixed.
void EditGoodsPricePageController::chooseActiveType(const Json& element)
{
    if (priceType() != None || JsonUtil::integerValue(member(element, "isChecked")) != 1)
        return;
    const std::optional<long long> type = JsonRead::integer(element, "type");
    priceType = int(type.value_or(Fixed));
}

// A tier's key is the element's index in the answer. If the second of three elements has an empty
// SKU list, the keys are 0 and 2, so code that walks the tiers must go by keys and not by a count.
void EditGoodsPricePageController::readRows(const Json& elements, PriceTierMap& map, bool firstOnly)
{
    for (size_t i = 0; i < elements.size(); ++i) {
        const Json& element = mapAt(elements, i);
        chooseActiveType(element);
        // These values are the template for the element's rows: quantities, type and times are the
        // same in each SKU row, and only name, id, SKU and price are replaced below.
        Json tier = Json::object();
        for (const auto& [rowKey, serviceKey] : kRowKeys)
            tier[rowKey] = member(element, serviceKey);
        PriceList rows;
        const std::optional<Json> skus = JsonRead::list(element, "priceList");
        if (!skus) {
            // Without a priceList the element is its own single row, with its own price. An empty
            // priceList, by contrast, gives no row at all.
            rows.push_back(std::make_unique<PriceRow>(GoodsPriceItem::fromJson(tier)));
        } else {
            for (size_t j = 0; j < skus->size(); ++j) {
                const Json& p = mapAt(*skus, j);
                Json row = tier;
                row["name"] = member(p, "skuName");
                row["id"] = member(p, "id");
                row["goods_sku_id"] = member(p, "goodsSkuId");
                row["price"] = member(p, "price");
                rows.push_back(std::make_unique<PriceRow>(GoodsPriceItem::fromJson(row)));
            }
        }
        // Only the first fixed element is kept; an element without SKU rows makes no tier, so its
        // key is missing among the keys.
        if (rows.empty() || (firstOnly && !map.isEmpty()))
            continue;
        map.tiers[int(i)] = std::move(rows);
    }
    map.refresh();
}

// Fills skuList, then the minimum rows, then the three kinds of prices. A throw partway leaves the
// earlier parts filled, and initData reports the load as failed.
void EditGoodsPricePageController::loadPriceDetail(const Json& answer)
{
    if (!ZorvRequestResult::isOk(answer)) {
        isError = true;
        return;
    }
    const Json& data = member(answer, "data");
    if (!data.is_object())
        throw JsonRead::ParseError("price detail is not a map");
    const Json fixed = priceListOf(data, "fixPrice", true);
    const Json minimum = priceListOf(data, "goodsMinPriceList", true);

    // addNewItem later builds each new tier from this list, one row per entry.
    skuList = Json::array();
    auto addSku = [this](const Json& element, const char* nameKey) {
        // The service's members are copied in after these two keys and replace them where the
        // names are equal. The reads that check the kinds therefore come after the copy.
        Json entry = Json::object();
        entry["goods_sku_id"] = member(element, "goodsSkuId");
        entry["name"] = member(element, nameKey);
        for (const auto& [key, value] : element.items())
            entry[key] = value;
        // Read now, so that adding a tier later can never meet a value of the wrong kind.
        JsonRead::integer(entry, "goods_sku_id");
        JsonRead::text(entry, "name");
        skuList.push_back(entry);
    };
    // With variants the SKUs stand inside the first fixed element, otherwise each fixed element is
    // one entry. Variants without a SKU list are an error, because a new tier would have no rows
    // to build.
    if (hasVariants()) {
        if (fixed.empty())
            throw JsonRead::ParseError("no fixed prices");
        const std::optional<Json> skus = JsonRead::list(mapAt(fixed, 0), "priceList");
        if (!skus)
            throw JsonRead::ParseError("no SKU prices");
        for (size_t j = 0; j < skus->size(); ++j)
            addSku(mapAt(*skus, j), "goodsName");
    } else {
        for (size_t i = 0; i < fixed.size(); ++i)
            addSku(mapAt(fixed, i), "skuName");
    }

    // All minimum rows form one list under key 0, the key that hasRequiredPriceRows looks at.
    PriceList minimumRows;
    for (size_t i = 0; i < minimum.size(); ++i) {
        const Json& e = mapAt(minimum, i);
        Json row = Json::object();
        row["name"] = member(e, "goodsSkuName");
        row["price"] = member(e, "bottomPrice");
        row["goods_sku_id"] = member(e, "goodsSkuId");
        minimumRows.push_back(std::make_unique<PriceRow>(GoodsPriceItem::fromJson(row)));
    }
    if (!minimumRows.empty())
        minPriceMap.tiers[0] = std::move(minimumRows);
    minPriceMap.refresh();

    readRows(fixed, fixPriceMap, true);
    readRows(priceListOf(data, "floatPrice", false), floatPriceMap, false);
    readRows(priceListOf(data, "stairPrice", false), stairPriceMap, false);
    if (!hasRequiredPriceRows(fixPriceMap, minPriceMap))
        isError = true;
}

// Null for any type but these two, which callers take as having no tiers to work on.
PriceTierMap* EditGoodsPricePageController::tierMap(int type)
{
    if (type == Floating)
        return &floatPriceMap;
    if (type == Tiered)
        return &stairPriceMap;
    return nullptr;
}

// What the quantity mark means depends on the row: in a tier it marks the start, on a minimum row
// it marks the conflict with the fixed price.
void EditGoodsPricePageController::setMarker(PriceRow* row, bool quantity, bool on)
{
    if (!row)
        return;
    (quantity ? row->item.quantityError : row->item.priceError) = on;
    row->refresh();
}

// Adds a tier with one row per known SKU, at price 0 and without an end. It does nothing for a
// type without tiers or while skuList is empty.
void EditGoodsPricePageController::addNewItem(int type)
{
    PriceTierMap* map = tierMap(type);
    if (!map || skuList.empty())
        return;
    // One past the highest key, not the number of tiers: the keys 0 and 2 give 3. Deleted tiers
    // stay in the map and count as well, so their keys are not used again.
    const int key = map->isEmpty() ? 0 : map->tiers.rbegin()->first + 1;
    PriceList rows;
    for (const Json& entry : skuList) {
        Json row = Json::object();
        row["id"] = nullptr;
        row["name"] = member(entry, "name");
        row["shop_id"] = shopIdValue();
        row["goods_sku_id"] = member(entry, "goods_sku_id");
        row["type"] = type;
        row["price"] = 0;
        // The first tiered row starts at 1. Other new rows start at 0 until the user types a
        // start.
        row["b_num"] = type == Tiered && key == 0 ? 1 : 0;
        row["e_num"] = nullptr;
        // 2 means not chosen, as in buildBody, which sends 1 for the active type and 2 for the
        // others.
        row["is_checked"] = 2;
        row["update_time"] = 0;
        row["create_time"] = 0;
        GoodsPriceItem item;
        try {
            item = GoodsPriceItem::fromJson(row);
        } catch (const JsonRead::ParseError&) {
            // Only a shop id of another kind can get here: the row goes without it.
            row["shop_id"] = nullptr;
            item = GoodsPriceItem::fromJson(row);
        }
        rows.push_back(std::make_unique<PriceRow>(std::move(item)));
    }
    map->tiers[key] = std::move(rows);
    map->refresh();
}

// Deleting only flags a tier: its rows stay in the map and are sent with the flag set. The tier at
// position 0 is not flagged, which keeps one tier alive. For floating prices the ends are then
// joined up again.
void EditGoodsPricePageController::deleteItem(int type, int key)
{
    PriceTierMap* map = tierMap(type);
    if (!map)
        return;
    const std::vector<int> keys = map->keys();
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end())
        return;
    const int position = int(found - keys.begin());
    PriceRow* deleted = map->first(key);
    if (position > 0 && deleted) {
        deleted->item.flag = true;
        deleted->refresh();
    }
    if (type != Floating)
        return;
    auto live = [map](int k) {
        PriceRow* first = map->first(k);
        return first && !first->item.flag;
    };
    // The live tier before the deleted one takes over its end.
    for (int p = position - 1; p >= 0; --p) {
        if (!live(keys[size_t(p)]))
            continue;
        // With the tiers 0 to 10, 10 to 20 and 20 to 30, deleting the middle one gives the first
        // the end 20, so no quantity is left uncovered between them.
        PriceRow* before = map->first(keys[size_t(p)]);
        before->setEnd(deleted ? deleted->item.e_num_str : QString());
        before->refresh();
        break;
    }
    int liveCount = 0;
    for (int k : keys)
        liveCount += live(k) ? 1 : 0;
    // The tier at key 0 is settled from what is still live: alone it has no end, otherwise it ends
    // where the next live tier starts.
    PriceRow* zero = map->first(0);
    if (zero && liveCount == 1) {
        zero->setEnd(QString());
        zero->item.e_num.reset();
        zero->refresh();
    } else if (zero && liveCount > 1) {
        for (size_t p = 1; p < keys.size(); ++p) {
            if (live(keys[p])) {
                zero->setEnd(map->first(keys[p])->item.b_num_str);
                zero->refresh();
                break;
            }
        }
    }
    textCheck();
}

// For floating prices the nearest live tier before this one takes the typed start as its end:
// typing 12 over a start of 10 turns 0 to 10 into 0 to 12. Deleted tiers in between are passed
// over.
void EditGoodsPricePageController::textChange(const QString& text, int key, int type)
{
    PriceTierMap* map = tierMap(type);
    PriceRow* row = map ? map->first(key) : nullptr;
    if (row) {
        row->setStart(text);
        if (type == Floating) {
            const std::vector<int> keys = map->keys();
            const auto found = std::find(keys.begin(), keys.end(), key);
            for (auto it = found; it != keys.begin();) {
                --it;
                PriceRow* before = map->first(*it);
                if (before && !before->item.flag) {
                    before->setEnd(text);
                    before->refresh();
                    break;
                }
            }
        }
        textCheck();
    }
    minPriceCheck();
}

// Checks the active type only. Returns that type when a pair is out of order, and -1 when the
// pairs pass or the type has no tiers. Deleted tiers are left out, so their live neighbours are
// compared directly, and a single live tier passes.
int EditGoodsPricePageController::textCheck()
{
    const int type = priceType();
    PriceTierMap* map = tierMap(type);
    if (!map)
        return -1;
    int result = -1;
    std::vector<PriceRow*> live;
    for (const int key : map->keys()) {
        PriceRow* first = map->first(key);
        if (first && !first->item.flag)
            live.push_back(first);
    }
    // Tiered starts of 1, 10 and 5 pass for 1 < 10 and fail for 10 < 5, so the third tier is
    // marked. Equal or empty values fail too. A floating pair compares the earlier tier's start
    // with its own end, which follows the next start.
    for (size_t i = 0; i + 1 < live.size(); ++i) {
        const GoodsPriceItem& a = live[i]->item;
        const GoodsPriceItem& b = live[i + 1]->item;
        bool inOrder = false;
        if (type == Floating)
            inOrder = !a.e_num_str.isEmpty() && !a.b_num_str.isEmpty() && NumberJson::valueOf(a.b_num_str) < NumberJson::valueOf(a.e_num_str);
        else
            inOrder = !b.b_num_str.isEmpty() && !a.b_num_str.isEmpty() && NumberJson::valueOf(a.b_num_str) < NumberJson::valueOf(b.b_num_str);
        // The marker goes on the later tier, whose start is the field the user can correct.
        setMarker(live[i + 1], true, !inOrder);
        if (!inOrder)
            result = type;
    }
    return result;
}

// Compares only while the fixed type is active and returns 1 on a conflict, otherwise -1. A fixed
// price of 8 with a minimum of 10 marks both rows, while 10 with 10 passes. With another type
// active, the minimum marks are cleared.
int EditGoodsPricePageController::minPriceCheck()
{
    std::map<long long, MinimumEntry> table = minimumTable(minimumRows());
    int result = -1;
    PriceList* fixed = fixedRows();
    if (priceType() == Fixed && fixed) {
        for (const auto& row : *fixed) {
            // A SKU without a minimum row has no minimum to fall below.
            auto entry = table.find(row->item.goods_sku_id.value_or(-1));
            const bool below = entry != table.end() && NumberJson::valueOf(row->item.price_str) < entry->second.price;
            if (below) {
                entry->second.pass = false;
                result = 1;
            }
            setMarker(row.get(), false, below);
        }
    }
    // The minimum marks are written after the loop, because fixed rows without a SKU share the key
    // -1 and a later one that passes must not clear an earlier conflict. A null list gives an
    // empty table, so the loop does not touch it.
    PriceList* minimum = minimumRows();
    for (const auto& [sku, entry] : table)
        setMarker((*minimum)[size_t(entry.position)].get(), true, !entry.pass);
    return result;
}

// A type without tiers gets its first one here, so that there is something to fill in.
void EditGoodsPricePageController::selectPriceType(int type)
{
    priceType = type;
    PriceTierMap* map = tierMap(type);
    if (map && map->isEmpty())
        addNewItem(type);
}

void EditGoodsPricePageController::changeFixedPrice(int index, const QString& text)
{
    PriceList* fixed = fixedRows();
    if (!fixed || index < 0 || index >= int(fixed->size()))
        return;
    PriceRow* row = (*fixed)[size_t(index)].get();
    row->setPrice(text);
    row->refresh();
    // Typing a fixed price also sets that SKU's minimum; a lower minimum is typed afterwards.
    PriceList* minimum = minimumRows();
    if (minimum && index < int(minimum->size())) {
        PriceRow* min = (*minimum)[size_t(index)].get();
        min->setPrice(text);
        min->refresh();
    }
    // Runs after both rows have the new text, or the new fixed price would be compared with the
    // old minimum.
    minPriceCheck();
}

void EditGoodsPricePageController::changeMinPrice(int index, const QString& text)
{
    PriceList* minimum = minimumRows();
    if (!minimum || index < 0 || index >= int(minimum->size()))
        return;
    PriceRow* row = (*minimum)[size_t(index)].get();
    row->setPrice(text);
    row->refresh();
    minPriceCheck();
}

// key names the tier and index the row inside it. If either has no match, nothing changes.
void EditGoodsPricePageController::changeTierPrice(int type, int key, int index, const QString& text)
{
    PriceTierMap* map = tierMap(type);
    PriceList* rows = map ? map->list(key) : nullptr;
    if (!rows || index < 0 || index >= int(rows->size()))
        return;
    PriceRow* row = (*rows)[size_t(index)].get();
    row->setPrice(text);
    row->refresh();
    minPriceCheck();
}

// The expanded state of a list is kept on its first row, so that is the row to pass.
void EditGoodsPricePageController::toggleExpanded(PriceRow* first)
{
    if (!first)
        return;
    first->item.expanded = !first->item.expanded;
    first->refresh();
}

// Builds the request from the rows' texts. A live tier with an unreadable number is marked, and
// fault receives the type of the first such tier, with floating tiers tried before tiered ones.
// The caller then gets no body.
std::optional<Json> EditGoodsPricePageController::buildBody(int* fault)
{
    const Json shopId = shopIdValue();
    const int active = priceType();
    // Shared by the two lambdas: object clears it on a bad number, and tiers sets it again for
    // each tier, so one bad tier does not mark the next.
    bool readable = true;
    auto object = [&](const PriceRow& row, const PriceRow& first, int type) {
        Json o = Json::object();
        const std::optional<Json> price = NumberJson::fromText(row.item.price_str);
        std::optional<Json> start = NumberJson::fromText(first.item.b_num_str);
        // An empty end is valid and is sent as null. Only a text that cannot be read as a number
        // makes the tier unreadable.
        std::optional<Json> end = first.item.e_num_str.isEmpty() ? std::optional<Json>(Json()) : NumberJson::fromText(first.item.e_num_str);
        if (type != Fixed && (!price || !start || !end)) {
            // A deleted tier's quantities mean nothing any more; a live one is refused.
            if (!first.item.flag)
                readable = false;
            start = start.value_or(Json(0));
            end = end.value_or(Json());
        }
        // Fixed rows send back the quantities they were loaded with. Tier rows take theirs from
        // the tier's first row, and only floating ones send an end.
        o["bNum"] = type == Fixed ? priceOrNull(row.item.b_num) : *start;
        o["createTime"] = nowSeconds();
        o["eNum"] = type == Fixed ? priceOrNull(row.item.e_num) : type == Floating ? *end : Json();
        o["flag"] = first.item.flag;
        o["goodsId"] = priceOrNull(goodsItem.id);
        o["goodsName"] = priceOrNull(goodsItem.name);
        o["goodsSkuId"] = priceOrNull(row.item.goods_sku_id);
        o["goodsType"] = priceOrNull(goodsItem.type);
        o["id"] = priceOrNull(row.item.id);
        o["isChecked"] = active == type ? 1 : 2;
        o["price"] = price.value_or(Json(0));
        o["shopId"] = shopId;
        o["type"] = type;
        o["unit"] = priceOrNull(goodsItem.unit);
        o["updateTime"] = nowSeconds();
        return o;
    };
    Json fixPrice = Json::array();
    if (PriceList* fixed = fixedRows())
        for (const auto& row : *fixed)
            fixPrice.push_back(object(*row, *row, Fixed));
    auto tiers = [&](int type) {
        Json out = Json::array();
        PriceTierMap* map = tierMap(type);
        for (auto& [key, rows] : map->tiers) {
            readable = true;
            for (const auto& row : rows)
                out.push_back(object(*row, *rows.front(), type));
            if (!readable) {
                setMarker(rows.front().get(), true, true);
                if (fault && *fault < 0)
                    *fault = type;
            }
        }
        return out;
    };
    // Has to come before the two tier passes, since tiers records a type only while fault is below
    // 0.
    if (fault)
        *fault = -1;
    const Json floatPrice = tiers(Floating);
    const Json stairPrice = tiers(Tiered);
    if (fault && *fault > 0)
        return std::nullopt;

    const std::map<long long, MinimumEntry> table = minimumTable(minimumRows());
    // The prices per SKU come from the fixed rows or from the active type's tier with the lowest
    // key. With no type chosen the list stays empty.
    PriceList* base = active == Fixed ? fixedRows() : nullptr;
    if (PriceTierMap* map = tierMap(active); map && !map->isEmpty())
        base = &map->tiers.begin()->second;
    Json skuPriceList = Json::array();
    if (base) {
        for (const auto& row : *base) {
            Json entry = Json::object();
            entry["goodsSkuId"] = priceOrNull(row->item.goods_sku_id);
            entry["price"] = NumberJson::fromText(row->item.price_str).value_or(Json(0));
            entry["shopId"] = shopId;
            auto minimum = table.find(row->item.goods_sku_id.value_or(-1));
            // The minimum table reads an empty minimum as the real 0; a SKU without one sends null.
            entry["bottomPrice"] = minimum == table.end() ? Json()
                : minimum->second.text.isEmpty() ? Json(0.0) : NumberJson::fromText(minimum->second.text).value_or(Json(0.0));
            skuPriceList.push_back(entry);
        }
    }
    Json body = Json::object();
    body["fixPrice"] = fixPrice;
    body["floatPrice"] = floatPrice;
    body["stairPrice"] = stairPrice;
    body["skuPriceList"] = skuPriceList;
    body["appSyncReqList"] = Json::array();
    body["sysTenantId"] = homeController && homeController->userDetail ? priceOrNull(homeController->userDetail->sysTenantId) : Json();
    body["goodsId"] = priceOrNull(goodsItem.id);
    return body;
}

// Finds the field a refusal should point at, so a check must have set the marks first. The pointer
// leads into a row and is good only while that row exists.
const toolkit::TextEditingController* EditGoodsPricePageController::markedField(int type)
{
    if (type == Fixed) {
        // Both prices of the conflict are marked: the one the user is in keeps the keyboard,
        // else the first fixed price below its minimum takes it.
        std::vector<PriceRow*> marked;
        if (PriceList* fixed = fixedRows())
            for (const auto& row : *fixed)
                if (row->item.priceError)
                    marked.push_back(row.get());
        if (PriceList* minimum = minimumRows())
            for (const auto& row : *minimum)
                if (row->item.quantityError)
                    marked.push_back(row.get());
        for (PriceRow* row : marked)
            if (row->priceFocus.hasFocus())
                return &row->priceText;
        return marked.empty() ? nullptr : &marked.front()->priceText;
    }
    PriceTierMap* map = tierMap(type);
    if (!map)
        return nullptr;
    for (const int key : map->keys()) {
        PriceRow* first = map->first(key);
        if (first && !first->item.flag && first->item.quantityError)
            return &first->startText;
    }
    return nullptr;
}

void EditGoodsPricePageController::refuse(const QString& text, int type)
{
    if (const toolkit::TextEditingController* field = markedField(type))
        WindowToast::show(text, *field);
    else
        WindowToast::show(text);
}

// Looks through fixed, minimum, floating and tiered rows in that order, whichever type is active,
// because buildBody sends prices of every type. Deleted tiers are passed over. A folded list is
// opened first, so that the returned field is not hidden in it.
const toolkit::TextEditingController* EditGoodsPricePageController::unfoldTextKeptBack()
{
    std::vector<PriceList*> lists = {fixedRows(), minimumRows()};
    for (const int type : {Floating, Tiered}) {
        if (PriceTierMap* map = tierMap(type)) {
            for (auto& [key, rows] : map->tiers)
                lists.push_back(&rows);
        }
    }
    for (PriceList* rows : lists) {
        if (!rows || rows->empty() || rows->front()->item.flag)
            continue;
        for (const auto& row : *rows) {
            const toolkit::TextEditingController* text = row->priceText.typingRefused() ? &row->priceText
                                                         : row->startText.typingRefused() ? &row->startText
                                                                                          : nullptr;
            if (!text)
                continue;
            if (!rows->front()->item.expanded)
                toggleExpanded(rows->front().get());
            return text;
        }
    }
    return nullptr;
}

// Each early return after isSubmitting is set has to clear it again, or no further save could
// start.
void EditGoodsPricePageController::createOrUpdatePrice()
{
    if (isSubmitting || !canSave())
        return;
    if (const toolkit::TextEditingController* text = unfoldTextKeptBack()) {
        // A text that is no number is never sent as 0: the user corrects it first.
        WindowToast::show(tr_(QStringLiteral("标红的输入框里的内容不是数字或已被截短，请先更正")), *text);
        return;
    }
    isSubmitting = true;
    // Checked again although typing already does so, because choosing another type or adding a
    // tier changes what is compared without running the checks.
    const int quantities = textCheck();
    if (quantities == Floating || quantities == Tiered) {
        refuse(tr_(quantities == Floating ? QStringLiteral("浮动价格数据异常-egpv") : QStringLiteral("阶梯价格数据异常-egpv")), quantities);
        isSubmitting = false;
        return;
    }
    if (minPriceCheck() == 1) {
        refuse(tr_(QStringLiteral("最低价格与固定价格冲突-egpv")), Fixed);
        isSubmitting = false;
        return;
    }
    // This can still refuse after the checks above, because it also reads the tiers of types that
    // are not active.
    int fault = -1;
    const std::optional<Json> body = buildBody(&fault);
    if (!body) {
        refuse(tr_(fault == Floating ? QStringLiteral("浮动价格数据异常-egpv") : QStringLiteral("阶梯价格数据异常-egpv")), fault);
        isSubmitting = false;
        return;
    }
    if (auto* overlay = toolkit::LoadingOverlay::instance())
        overlay->showLoading(tr_(QStringLiteral("上传中")), true);
    PostOptions options;
    // A resend of the same prices carries the times they were first sent with.
    const Json sent = saveKey.repeatOf(*body, {"createTime", "updateTime"});
    options.data = sent;
    // The two times change with the clock at each build, so they are named here to keep them from
    // making the same prices look like a new save.
    options.idempotencyKey = saveKey.key(sent, {"createTime", "updateTime"});
    HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/editGoodsPrice")), std::move(options)).then(this, [this](const Json& answer) {
        // The loading layer may have been put away meanwhile, so it is looked up again and
        // dismissed only while it still shows loading.
        auto* overlay = toolkit::LoadingOverlay::instance();
        if (overlay && overlay->isShowingLoading())
            overlay->dismiss();
        // Cleared before the outcome is looked at, so that the prices can be saved again after a
        // refusal.
        isSubmitting = false;
        if (ZorvRequestResult::isOk(answer)) {
            CatalogueRequests::closeEditor(m_route);
            return;
        }
        // A refusal leaves the page open with every edit, without a message; only a save that
        // may have been stored, or whose earlier version was, is said.
        ZorvRequestResult::noticeUnsettledSave(answer);
    });
}
