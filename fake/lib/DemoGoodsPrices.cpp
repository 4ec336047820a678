/*
 * Keeps the prices of catalogue goods per shop in memory and serves them for reading and saving. A
 * goods item's prices in a shop are made up when either route first asks for them, and later
 * requests work on that same entry. Reading turns the entry into the service's JSON, while saving
 * writes the body's fixed prices, tiers, minimums and selling prices into it. Both routes and the
 * function that install returns share one store, and its mutex must be held whenever prices are
 * touched or row ids are handed out.
 */
#include "DemoGoodsPrices.h"

#include "DemoKit.h"

#include "DemoCatalogue.h"
#include "DemoGoods.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace DemoGoodsPrices {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

namespace {

constexpr long long kCreated = 1767225600;  // 2026-01-01, when the demo prices were set

// Prices rounded to cents, as the service writes them.
Json amount(double v)
{
    return DemoGoods::plain(std::round(v * 100) / 100);
}

using DemoGoods::longOf;

// Both maps are keyed by SKU id and must hold an entry for each SKU of the goods item, because
// element() reads them with at(), which throws on a missing key.
struct Tier {
    Json bNum;
    Json eNum;  // null: open-ended (tiered tiers always)
    std::map<long long, Json> prices;  // SKU id -> price
    std::map<long long, long long> ids;
};

// The prices of one goods item in one shop.
struct Prices {
    // 0 comes from a save in which no row was checked; starting prices always pick 1, 2 or 3.
    int active = 1;  // 1 fixed, 2 floating, 3 tiered, 0 none
    std::map<long long, Json> fixed;
    std::map<long long, long long> fixedIds;
    std::map<long long, Json> minimum;  // SKU id -> bottom price
    std::vector<Tier> floating;
    std::vector<Tier> tiered;
    long long updated = kCreated;
    // SKU id -> the price the shop sells at, as saves have set it: the active type's base price
    // of each SKU ("skuPriceList"), which the goods list then shows. A save with no type active
    // names none and leaves it.
    std::map<long long, Json> selling;
};

struct GoodsPricesStore {
    std::mutex mutex;
    std::map<std::pair<long long, long long>, Prices> prices;  // (goods, shop)
    // One counter numbers the price rows of all goods and shops, so the ids an item gets depend on
    // the order in which items are first asked for.
    long long nextId = 700001;
};

// Scales each SKU's catalogue price by the factor and takes one new row id per SKU. A price of 20
// with factor 0.92 gives 18.4. The caller must hold the store's mutex, since the id counter moves.
Tier tierOf(const DemoCatalogue::Goods& g, Json bNum, Json eNum, double factor, GoodsPricesStore& store)
{
    Tier t {std::move(bNum), std::move(eNum), {}, {}};
    for (const auto& s : g.skus) {
        t.prices[s.id] = amount(s.price * factor);
        t.ids[s.id] = store.nextId++;
    }
    return t;
}

// The demo's starting prices: every third goods item is priced by floating ranges and every third
// by tiers, the rest by fixed prices; single and several-SKU goods fall in each group.
Prices startingPrices(const DemoCatalogue::Goods& g, long long shopId, GoodsPricesStore& store)
{
    Prices p;
    // The shop id shifts the choice, so one item can be priced differently in two shops. Goods 7
    // in shop 2 gives 9 % 3 = 0, fixed; goods 8 there gives 1, floating; goods 9 gives 2, tiered.
    const long long pick = (g.id + shopId) % 3;
    p.active = pick == 0 ? 1 : pick == 1 ? 2 : 3;
    for (const auto& s : g.skus) {
        // Fixed prices and minimums are filled whichever type is active, because detail() writes
        // them every time and reads them with at().
        p.fixed[s.id] = amount(s.price);
        p.fixedIds[s.id] = store.nextId++;
        p.minimum[s.id] = amount(s.price * 0.8);
    }
    const bool weighed = g.unit == 2;
    if (p.active == 2) {
        if (weighed) {
            // Each range ends at the number where the next one starts, and the last has a null
            // end. For unit 2 the bounds are fractional, with one split at 2.5.
            p.floating.push_back(tierOf(g, Json(0), Json(2.5), 1.0, store));
            p.floating.push_back(tierOf(g, Json(2.5), Json(), 0.9, store));
        } else {
            p.floating.push_back(tierOf(g, Json(0), Json(10), 1.0, store));
            p.floating.push_back(tierOf(g, Json(10), Json(50), 0.92, store));
            p.floating.push_back(tierOf(g, Json(50), Json(), 0.85, store));
        }
    }
    if (p.active == 3) {
        // Tiers hold a starting number only. At a price of 20 an item whose unit is not 2 costs 20
        // from 1, 19 from 12 and 18 from 48.
        p.tiered.push_back(tierOf(g, Json(1), Json(), 1.0, store));
        p.tiered.push_back(tierOf(g, weighed ? Json(5.5) : Json(12), Json(), 0.95, store));
        p.tiered.push_back(tierOf(g, weighed ? Json(20) : Json(48), Json(), 0.9, store));
    }
    return p;
}

// One element of "fixPrice", "floatPrice" or "stairPrice": a single-SKU goods item carries its
// price itself, goods with several SKUs one "priceList" entry per SKU.
Json element(const DemoCatalogue::Goods& g, long long shopId, int type, bool checked, const Json& bNum, const Json& eNum,
             const std::map<long long, Json>& prices, const std::map<long long, long long>& ids, long long updated)
{
    // Needs at least one SKU; the reading route refuses goods without any before it gets here. The
    // first SKU fills the top-level fields even when a price list follows.
    const auto& first = g.skus.front();
    Json e = Json::object();
    e["id"] = ids.at(first.id);
    e["goodsName"] = g.name;
    e["skuName"] = first.name;
    e["shopId"] = shopId;
    e["goodsSkuId"] = first.id;
    e["type"] = type;
    e["bNum"] = bNum;
    e["eNum"] = eNum;
    e["price"] = prices.at(first.id);
    // 1 marks the rows of the active type and 2 the others. The saving route looks for exactly the
    // number 1 when it works out the active type.
    e["isChecked"] = checked ? 1 : 2;
    e["updateTime"] = updated;
    e["createTime"] = kCreated;
    if (g.type == 2) {
        Json list = Json::array();
        for (const auto& s : g.skus)
            list.push_back(Json {{"skuName", s.name}, {"id", ids.at(s.id)}, {"goodsSkuId", s.id}, {"price", prices.at(s.id)}, {"goodsName", g.name}});
        e["priceList"] = list;
    }
    return e;
}

Json detail(const DemoCatalogue::Goods& g, long long shopId, const Prices& p)
{
    Json data = Json::object();
    // The fixed price is one element whatever the number of SKUs, since goods of type 2 carry the
    // rest in its price list. Floating and tiered prices give one element per tier.
    data["fixPrice"] = Json::array({element(g, shopId, 1, p.active == 1, Json(), Json(), p.fixed, p.fixedIds, p.updated)});
    Json floating = Json::array();
    for (const Tier& t : p.floating)
        floating.push_back(element(g, shopId, 2, p.active == 2, t.bNum, t.eNum, t.prices, t.ids, p.updated));
    data["floatPrice"] = floating;
    Json tiered = Json::array();
    for (const Tier& t : p.tiered)
        tiered.push_back(element(g, shopId, 3, p.active == 3, t.bNum, Json(), t.prices, t.ids, p.updated));
    data["stairPrice"] = tiered;
    Json minimum = Json::array();
    for (const auto& s : g.skus)
        minimum.push_back(Json {{"goodsSkuName", s.name}, {"bottomPrice", p.minimum.at(s.id)}, {"goodsSkuId", s.id}});
    data["goodsMinPriceList"] = minimum;
    return data;
}

// The tiers of one list of a saved body: rows grouped by tier in order, deleted ones dropped.
std::vector<Tier> tiersOf(const Json& rows, const DemoCatalogue::Goods& g, GoodsPricesStore& store)
{
    std::vector<Tier> out;
    const size_t skus = g.skus.size();
    // Rows come flat, one per SKU, so the SKU count is the step. With 2 SKUs, 6 rows make tiers at
    // 0, 2 and 4; with 5 rows the last one is left over and ignored.
    for (size_t i = 0; i + skus <= rows.size(); i += skus) {
        const Json& head = rows[i];
        // Only the first row of a group is asked for the flag, and it drops the whole tier.
        if (head.value("flag", false))
            continue;
        Tier t {head.value("bNum", Json()), head.value("eNum", Json()), {}, {}};
        for (size_t j = 0; j < skus; ++j) {
            const Json& row = rows[i + j];
            // A row without a readable SKU id is taken to be for the SKU at the same position in
            // the catalogue item.
            const long long sku = longOf(row.value("goodsSkuId", Json()), g.skus[j].id);
            t.prices[sku] = row.value("price", Json(0));
            // Rows sent back with their id keep it across saves; newly added rows get a fresh one.
            t.ids[sku] = row.contains("id") && row["id"].is_number() ? longOf(row["id"]) : store.nextId++;
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace

SavedShopPrice install(FakeBackOffice& server)
{
    auto store = std::make_shared<GoodsPricesStore>();
    // Call only with the mutex held: a first request inserts the starting prices. The returned
    // reference stays valid when other items are added later, because std::map does not move its
    // entries.
    auto pricesOf = [store](const DemoCatalogue::Goods& g, long long shopId) -> Prices& {
        auto key = std::make_pair(g.id, shopId);
        auto it = store->prices.find(key);
        if (it == store->prices.end())
            it = store->prices.emplace(key, startingPrices(g, shopId, *store)).first;
        return it->second;
    };

    server.on("GET", "/m/app/goods/queryPriceDetail", [store, pricesOf](const Request& r) {
        const auto goodsId = r.params.find("goodsId");
        const auto shopId = r.params.find("shopId");
        const DemoCatalogue::Goods* g = goodsId == r.params.end() ? nullptr : DemoCatalogue::findGoods(longOf(Json(goodsId->second)));
        if (!g || g->skus.empty() || shopId == r.params.end())
            return DemoKit::refused(500, "参数错误");
        // Reading needs the lock as much as saving does, as it may create the entry and use up
        // ids.
        std::lock_guard<std::mutex> lock(store->mutex);
        const long long shop = longOf(Json(shopId->second));
        return DemoKit::ok(detail(*g, shop, pricesOf(*g, shop)));
    });

    server.on("POST", "/m/app/goods/editGoodsPrice", [store, pricesOf](const Request& r) {
        const Json body = r.json();
        const DemoCatalogue::Goods* g = body.is_object() ? DemoCatalogue::findGoods(longOf(body.value("goodsId", Json()))) : nullptr;
        const Json fixed = g ? body.value("fixPrice", Json()) : Json();
        // The body needs one fixed price row per SKU, even when another type is active. The
        // refusal comes before anything is stored.
        if (!g || !fixed.is_array() || fixed.size() != g->skus.size())
            return DemoKit::refused(500, "参数错误");
        std::lock_guard<std::mutex> lock(store->mutex);
        // The shop is read from the first fixed price row, as is the update time further down; the
        // body's top level is not asked for either.
        const long long shop = longOf(fixed.front().value("shopId", Json()));
        Prices& p = pricesOf(*g, shop);
        // Starts from none, then the last checked row over the three lists decides. The type comes
        // from the row's own field, not from the list it is in: a checked row with type 2 makes
        // floating prices active.
        p.active = 0;
        for (const char* list : {"fixPrice", "floatPrice", "stairPrice"})
            for (const Json& row : body.value(list, Json::array()))
                if (row.value("isChecked", Json()) == Json(1))
                    p.active = int(longOf(row.value("type", Json())));
        // Only the prices change here; the ids of the fixed rows stay as first handed out.
        for (const Json& row : fixed) {
            const long long sku = longOf(row.value("goodsSkuId", Json()));
            p.fixed[sku] = row.value("price", Json(0));
        }
        // Minimum and selling price are taken independently, and one that is not a number leaves
        // the stored value as it was.
        for (const Json& entry : body.value("skuPriceList", Json::array())) {
            const long long sku = longOf(entry.value("goodsSkuId", Json()));
            const Json bottom = entry.value("bottomPrice", Json());
            if (bottom.is_number())
                p.minimum[sku] = bottom;
            const Json price = entry.value("price", Json());
            if (price.is_number())
                p.selling[sku] = price;
        }
        // Both tier lists are replaced as a whole, so a body that lacks one of them empties it.
        p.floating = tiersOf(body.value("floatPrice", Json::array()), *g, *store);
        p.tiered = tiersOf(body.value("stairPrice", Json::array()), *g, *store);
        p.updated = longOf(fixed.front().value("updateTime", Json()), p.updated);
        return DemoKit::ok();
    });

    // Looks up without creating anything: an item that neither route has touched in this shop
    // gives null, just like one that was only read. The store lives on as long as this function or
    // a route holds it.
    return [store](long long goodsId, long long skuId, long long shopId) -> Json {
        std::lock_guard<std::mutex> lock(store->mutex);
        const auto it = store->prices.find(std::make_pair(goodsId, shopId));
        if (it == store->prices.end())
            return Json();
        const auto price = it->second.selling.find(skuId);
        return price == it->second.selling.end() ? Json() : price->second;
    };
}

}  // namespace DemoGoodsPrices
