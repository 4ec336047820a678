/*
 * Serves the goods screens: list, detail, editing, taxes, discounts, pictures and uploads. Each
 * item is held as a JSON detail in a store filled from the catalogue, and saves replace those
 * details in the same shape. What depends on the request is laid over a copy when it is read: the
 * service's address, the shop's stock and, in the list, the shop's saved price. Items made in the
 * editor are also reported to `DemoKit` and the stock ledger, so the stock screens know them. One
 * mutex covers the store, its counters and the uploads.
 */
#include "DemoGoods.h"

#include "DemoCatalogue.h"
#include "DemoCategories.h"
#include "DemoModifiers.h"
#include "DemoGoodsPrices.h"
#include "DemoKit.h"
#include "DemoStock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

namespace DemoGoods {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::lower;
using DemoKit::ok;

namespace {

// The editors send amounts as the texts of their fields.
Json numberOf(const Json& v)
{
    if (v.is_number())
        return v;
    // "4.50" becomes 4.5. An empty or unreadable text becomes null, so a blank field stays without
    // a figure instead of turning into 0.
    if (v.is_string() && !v.get<std::string>().empty()) {
        try {
            return std::stod(v.get<std::string>());
        } catch (...) {
        }
    }
    return nullptr;
}

Json detailFromCatalogue(const DemoCatalogue::Goods& g, const std::string& host)
{
    Json d = Json::object();
    d["id"] = g.id;
    d["type"] = g.type;
    d["name"] = g.name;
    d["memo"] = g.memo;
    d["unit"] = g.unit;
    d["showType"] = g.showType;
    d["color"] = g.color;
    d["goodsTypeId"] = g.typeId;
    // With an empty host this is a bare path, the form the store keeps; `withHost` completes it
    // when the item is read.
    d["picUrl"] = g.showType == 2 ? host + DemoCatalogue::picturePath(g.id) : "";
    d["isStock"] = g.stockTracked ? 1 : 0;
    Json skus = Json::array();
    for (const auto& s : g.skus)
        skus.push_back(Json {{"id", s.id}, {"sku", s.sku}, {"name", s.name}, {"barCode", s.barCode}, {"minNum", plain(s.minNum)},
                             {"stockNum", s.stock}, {"price", s.price}, {"cost", s.cost}, {"isSall", s.forSale ? 1 : 0}});
    d["skuList"] = skus;
    // Link ids are built from the goods id with a band per kind: for goods 12 and an id of 3, the
    // batching link is 1203, the tax link 1213 and the discount link 1223. The bands stay apart
    // while those ids are below 10.
    Json batchings = Json::array();
    for (long long id : g.batchingIds)
        batchings.push_back(Json {{"batchingId", id}, {"id", g.id * 100 + id}});
    d["goodsBatchingList"] = batchings;
    Json taxes = Json::array();
    for (long long id : g.taxIds)
        taxes.push_back(Json {{"setTaxId", id}, {"id", g.id * 100 + 10 + id}});
    d["goodsTaxList"] = taxes;
    Json discounts = Json::array();
    for (long long id : g.discountIds)
        discounts.push_back(Json {{"id", id}, {"setDiscountId", g.id * 100 + 20 + id}, {"isChecked", true}});
    d["goodsDiscountList"] = discounts;
    return d;
}

struct GoodsStore {
    std::mutex mutex;
    std::vector<Json> goods;  // detail form, in list order
    // SKU ids are built from this id too, see `detailFromBody`.
    long long nextId = 5001;
    // Offered by `getMaxSku` and moved on by each added item, whether or not the item uses it.
    long long nextSkuCode = 20001;
    // Gives ids to links that a save sends without one.
    long long nextLink = 900001;
    // Held in memory under the path they are served at, so uploads last as long as the store.
    std::map<std::string, std::string> uploads;  // path -> bytes
    int uploadCount = 0;
};

// The detail of a saved body: amounts back to numbers, new SKUs and links get ids.
Json detailFromBody(const Json& body, long long id, GoodsStore& store)
{
    // Draws link ids from the store's counter, so the caller has to hold the mutex. Fields absent
    // from the body get defaults and not their former values.
    Json d = Json::object();
    d["id"] = id;
    d["type"] = body.contains("type") && body["type"].is_number() ? body["type"] : Json(1);
    d["name"] = body.value("name", "");
    d["memo"] = body.value("memo", "");
    d["unit"] = longOf(body.value("unit", Json(1)), 1);
    d["showType"] = longOf(body.value("showType", Json(1)), 1);
    d["color"] = longOf(body.value("color", Json(1)), 1);
    d["goodsTypeId"] = longOf(body.value("goodsTypeId", Json(0)));
    d["picUrl"] = body.contains("picUrl") && body["picUrl"].is_string() ? body["picUrl"] : Json("");
    d["isStock"] = longOf(body.value("isStock", Json(1)), 1);
    Json skus = Json::array();
    for (const Json& s : body.value("skuList", Json::array())) {
        // A SKU that brings its id keeps it, so its stock and prices still match. A new one is
        // numbered from its place: goods 5001 gets 50011, then 50012. Up to ten SKUs stay clear of
        // goods 5002, which starts at 50021.
        const long long skuId = s.contains("id") && s["id"].is_number() ? longOf(s["id"]) : id * 10 + long(skus.size()) + 1;
        skus.push_back(Json {{"id", skuId}, {"sku", s.value("sku", "")}, {"name", s.value("name", "")},
                             {"barCode", s.contains("barCode") && s["barCode"].is_string() ? s["barCode"] : Json("")},
                             {"minNum", numberOf(s.value("minNum", Json()))}, {"stockNum", numberOf(s.value("stockNum", Json()))},
                             {"price", numberOf(s.value("price", Json()))}, {"cost", numberOf(s.value("cost", Json()))},
                             {"isSall", longOf(s.value("isSall", Json(1)), 1)}});
    }
    d["skuList"] = skus;
    Json batchings = Json::array();
    // A link that already has an id keeps it; one without gets the next free number. Taxes and
    // discounts below do the same.
    for (const Json& b : body.value("goodsBatchingList", Json::array()))
        batchings.push_back(Json {{"batchingId", b.value("batchingId", Json())}, {"id", b.contains("id") && b["id"].is_number() ? b["id"] : Json(store.nextLink++)}});
    d["goodsBatchingList"] = batchings;
    Json taxes = Json::array();
    for (const Json& t : body.value("goodsTaxList", Json::array()))
        taxes.push_back(Json {{"setTaxId", t.value("setTaxId", Json())}, {"id", t.contains("id") && t["id"].is_number() ? t["id"] : Json(store.nextLink++)}});
    d["goodsTaxList"] = taxes;
    Json discounts = Json::array();
    // The save names the discount under "setDiscountId" and the link under "id"; the detail the
    // other way round.
    for (const Json& x : body.value("goodsDiscountList", Json::array()))
        discounts.push_back(Json {{"id", x.value("setDiscountId", Json())},
                                  {"setDiscountId", x.contains("id") && x["id"].is_number() ? x["id"] : Json(store.nextLink++)},
                                  {"isChecked", true}});
    d["goodsDiscountList"] = discounts;
    return d;
}

// A goods item made in the editor as the stock screens know it, when its stock is kept.
std::optional<DemoCatalogue::Goods> goodsMadeOf(const Json& d)
{
    // Nothing is returned for an item whose stock is not kept, which the caller takes as the sign
    // to drop it.
    if (longOf(d.value("isStock", Json(1)), 1) != 1)
        return std::nullopt;
    DemoCatalogue::Goods g;
    g.id = longOf(d["id"]);
    g.name = d.value("name", "");
    g.typeId = longOf(d.value("goodsTypeId", Json(0)));
    g.type = int(longOf(d.value("type", Json(1)), 1));
    g.unit = int(longOf(d.value("unit", Json(1)), 1));
    g.showType = int(longOf(d.value("showType", Json(1)), 1));
    g.color = int(longOf(d.value("color", Json(1)), 1));
    for (const Json& s : d["skuList"]) {
        DemoCatalogue::Sku sku;
        sku.id = longOf(s["id"]);
        sku.name = s.value("name", "");
        sku.sku = s.value("sku", "");
        sku.barCode = s["barCode"].is_string() ? s["barCode"].get<std::string>() : "";
        // `numberOf` leaves null where a field was blank, and the typed SKU has no room for that,
        // so price, cost and minimum become 0 here.
        sku.price = s["price"].is_number() ? s["price"].get<double>() : 0.0;
        sku.cost = s["cost"].is_number() ? s["cost"].get<double>() : 0.0;
        sku.minNum = s["minNum"].is_number() ? s["minNum"].get<double>() : 0.0;
        sku.forSale = longOf(s.value("isSall", Json(1)), 1) == 1;
        g.skus.push_back(std::move(sku));
    }
    return g;
}

// A goods item saved in the editor joins the stock-kept range, or leaves it when its stock is no
// longer kept. Where a shop has no record of one of its SKUs yet, the shop holds 0 of it: a new
// item is listed at 0 in every shop, so it can be bought and received at once.
void keepStockOf(FakeBackOffice& server, const Json& d, DemoStock::Ledger& ledger)
{
    std::optional<DemoCatalogue::Goods> g = goodsMadeOf(d);
    if (!g) {
        // Also reached when an item was never in the range, for instance a new one saved without
        // stock keeping.
        DemoKit::dropMadeGoods(server, longOf(d["id"]));
        return;
    }
    // Shops that already have a record are passed over, so saving an item again does not reset its
    // stock to 0.
    for (const DemoCatalogue::Sku& sku : g->skus)
        for (long long shopId : DemoKit::shopIds())
            if (!ledger.record(shopId, sku.id))
                ledger.set(shopId, sku.id, 0.0);
    // Comes last because it moves the goods away, and the loop above still reads its SKUs.
    DemoKit::keepMadeGoods(server, std::move(*g));
}

}  // namespace

// Fractions are cut towards zero, so 2.9 gives 2. A text is read up to its first character that is
// not part of a number, so "12a" gives 12. Null, true or false, and texts that hold no number or
// one too large give the fallback.
long long longOf(const Json& v, long long fallback)
{
    if (v.is_number_integer())
        return v.get<long long>();
    if (v.is_number())
        return static_cast<long long>(v.get<double>());
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (...) {
        }
    }
    return fallback;
}

// Writes 20.0 as 20 and leaves 17.5 alone, so whole figures reach the client without a decimal
// point. Whole values have to fit a `long long`.
Json plain(double v)
{
    return v == std::floor(v) ? Json(static_cast<long long>(v)) : Json(v);
}

// Reads the catalogue and not the editor's store, so saved edits do not show here. Null for an
// unknown id.
Json detailOf(long long goodsId, const std::string& host)
{
    const auto* g = DemoCatalogue::findGoods(goodsId);
    return g ? detailFromCatalogue(*g, host) : Json();
}

Json rowOf(const Json& d)
{
    const Json& skus = d["skuList"];
    // An empty object stands in when there are no SKUs, so the lookups below fall back to their
    // defaults.
    const Json first = skus.empty() ? Json::object() : skus.front();
    // The SKUs' figures added up; none when no SKU has one (a shop without a stock record of the
    // item), as the item stock list and the goods pickers show such an item without a figure.
    Json stock;
    // Stays null until the first SKU with a number: null, 3 and 2.5 give 5.5, while null and null
    // give null and not 0.
    for (const Json& s : skus)
        if (s.contains("stockNum") && s["stockNum"].is_number())
            stock = DemoKit::round2((stock.is_number() ? stock.get<double>() : 0.0) + s["stockNum"].get<double>());
    Json row = Json::object();
    row["id"] = d["id"];
    row["name"] = d["name"];
    row["type"] = d["type"];
    // A code or bar code identifies the item only when it has a single SKU; with several, both are
    // null. The price is the first SKU's in either case.
    row["sku"] = skus.size() == 1 ? first.value("sku", Json()) : Json();
    row["picUrl"] = d["picUrl"];
    row["unit"] = d["unit"];
    row["barCode"] = skus.size() == 1 ? first.value("barCode", Json()) : Json();
    row["price"] = first.contains("price") && first["price"].is_number() ? Json(first["price"].get<double>()) : Json();
    row["stockNum"] = stock;
    row["showType"] = d["showType"];
    row["color"] = d["color"];
    row["isSall"] = first.value("isSall", Json(1));
    row["skuNum"] = skus.size();
    return row;
}

// The goods with each stock-kept SKU's figure of the asking shop, as the stock screens and the
// goods pickers read it from the shared ledger (null where the shop has no stock record of it);
// without a shop the catalogue's own figure stays.
Json withShopStock(Json d, const Json& body, DemoStock::Ledger& ledger)
{
    // Takes the item by value, so the shop's figures go into a copy and the stored detail stays
    // free of them. A `shopId` sent as text counts as no shop.
    const Json shop = body.is_object() ? body.value("shopId", Json()) : Json();
    if (!shop.is_number_integer() || longOf(d.value("isStock", Json(1)), 1) != 1)
        return d;
    for (Json& sku : d["skuList"])
        if (sku.contains("id") && sku["id"].is_number_integer())
            sku["stockNum"] = ledger.figure(shop.get<long long>(), sku["id"].get<long long>());
    return d;
}

// The goods with each SKU's price in the asking shop where a price save has set one: the goods
// list shows the shop's price, so a price saved in the price editor is what the list reads.
Json withShopPrice(Json d, const Json& body, const DemoGoodsPrices::SavedShopPrice& savedPrice)
{
    const Json shop = body.is_object() ? body.value("shopId", Json()) : Json();
    if (!shop.is_number_integer())
        return d;
    const long long goodsId = longOf(d["id"]);
    for (Json& sku : d["skuList"]) {
        if (!sku.contains("id") || !sku["id"].is_number_integer())
            continue;
        // Anything but a number means no price has been saved for this shop, and the item's own
        // price stands.
        const Json price = savedPrice(goodsId, sku["id"].get<long long>(), shop.get<long long>());
        if (price.is_number())
            sku["price"] = price;
    }
    return d;
}

// The demo's own pictures are kept by path: the service's port is known only once it listens.
Json withHost(Json d, const std::string& host)
{
    // Uploaded pictures already carry the full address that `uploadFile` returned, so only paths
    // starting with a slash are completed. An empty text stays empty.
    if (d.is_object() && d.contains("picUrl") && d["picUrl"].is_string()) {
        const std::string pic = d["picUrl"].get<std::string>();
        if (!pic.empty() && pic.front() == '/')
            d["picUrl"] = host + pic;
    }
    return d;
}

void install(FakeBackOffice& server)
{
    // The goods screens ask for the categories, the modifier groups and the prices too.
    DemoCategories::install(server);
    DemoModifiers::install(server);
    // Runs before the list handler is registered because that handler captures the lookup it
    // returns.
    const DemoGoodsPrices::SavedShopPrice savedPrice = DemoGoodsPrices::install(server);
    auto store = std::make_shared<GoodsStore>();
    // Kept so that handlers can ask for the address at request time.
    FakeBackOffice* service = &server;
    // An empty host leaves the pictures as paths, as the address is not yet known at this point.
    for (const auto& g : DemoCatalogue::goods())
        store->goods.push_back(detailFromCatalogue(g, ""));

    const std::shared_ptr<DemoStock::Ledger> stock = DemoStock::ledger(server);
    server.on("POST", "/m/app/goods/goodsList", [store, service, stock, savedPrice](const Request& r) {
        const Json body = r.json();
        // Page number and size are raised to at least 1, so the window below is never empty or
        // negative.
        const long long pageNum = std::max(1LL, longOf(body.value("pageNum", Json(1)), 1));
        const long long pageSize = std::max(1LL, longOf(body.value("pageSize", Json(40)), 40));
        // Any negative value means all categories, and so does leaving it out.
        const long long typeId = longOf(body.value("typeId", Json(-1)), -1);
        const std::string query = lower(body.contains("queryText") && body["queryText"].is_string() ? body["queryText"].get<std::string>() : "");
        Json rows = Json::array();
        // Held while the ledger and the saved prices are read, so neither may call back into this
        // store.
        std::lock_guard<std::mutex> lock(store->mutex);
        // Counts the items that pass the filters, not those in the store: page 2 of 40 takes
        // matches 40 to 79. Rows are built for that window alone.
        long long index = 0;
        for (const Json& d : store->goods) {
            if (typeId >= 0 && d["goodsTypeId"].get<long long>() != typeId)
                continue;
            if (!query.empty() && lower(d["name"].get<std::string>()).find(query) == std::string::npos)
                continue;
            if (index >= (pageNum - 1) * pageSize && index < pageNum * pageSize)
                rows.push_back(rowOf(withShopPrice(withShopStock(withHost(d, service->hostUrl()), body, *stock), body, savedPrice)));
            ++index;
        }
        return ok(rows);
    });

    server.onPattern("GET", "/demo-images/goods-[0-9]+\\.bmp", [](const Request& r) {
        // For "/demo-images/goods-12.bmp" this leaves "12.bmp", and `stoll` stops at the dot. The
        // pattern guarantees at least one digit.
        const std::string digits = r.path.substr(r.path.find("goods-") + 6);
        FakeBackOffice::Response out;
        out.body = DemoCatalogue::picture(std::stoll(digits));
        out.contentType = "image/bmp";
        return out;
    });
    server.onPattern("GET", "/demo-uploads/.*", [store](const Request& r) {
        FakeBackOffice::Response out;
        std::lock_guard<std::mutex> lock(store->mutex);
        // The whole request path is the key, so it has to be put together in `uploadFile` exactly
        // as it is asked for here.
        auto it = store->uploads.find(r.path);
        if (it == store->uploads.end()) {
            out.status = 404;
            return out;
        }
        out.body = it->second;
        out.contentType = "image/jpeg";
        return out;
    });
    server.on("POST", "/m/app/common/uploadFile", [store, service](const Request& r) {
        auto file = r.form.find("file");
        // A missing file and an empty one get the same refusal, before a number is used up.
        if (file == r.form.end() || file->second.content.empty())
            return DemoKit::refused(500, "文件内容错误");
        std::lock_guard<std::mutex> lock(store->mutex);
        const std::string folder = r.formValue("folderPath").empty() ? "files" : r.formValue("folderPath");
        // One counter serves all folders, so no upload replaces another: the third one, sent to
        // "goods", is "/demo-uploads/goods/3.jpg".
        const std::string name = std::to_string(++store->uploadCount) + ".jpg";
        const std::string path = "/demo-uploads/" + folder + "/" + name;
        store->uploads[path] = file->second.content;
        return ok(Json {{"fileName", name}, {"fileUrl", service->hostUrl() + path}});
    });

    server.on("GET", "/m/app/goods/getTax", [](const Request&) {
        Json list = Json::array();
        for (const auto& t : DemoCatalogue::taxes())
            list.push_back(Json {{"id", t.id}, {"name", t.name}, {"taxRate", plain(t.taxRate)}});
        return ok(list);
    });
    server.on("GET", "/m/app/goods/getDiscount", [](const Request&) {
        Json list = Json::array();
        for (const auto& d : DemoCatalogue::discounts())
            list.push_back(Json {{"id", d.id}, {"name", d.name}, {"rate", plain(d.rate)}, {"type", d.type}});
        return ok(list);
    });
    server.on("GET", "/m/app/goods/getMaxSku", [store](const Request&) {
        // Shows the next code without taking it, so two calls with no item added between them give
        // the same one.
        std::lock_guard<std::mutex> lock(store->mutex);
        return ok(Json {{"sku", Json::array({std::to_string(store->nextSkuCode)})}});
    });
    server.on("POST", "/m/app/goods/getGoodsDetail", [store, service, stock](const Request& r) {
        const Json body = r.json();
        const long long id = longOf(body.value("goodsId", Json()));
        std::lock_guard<std::mutex> lock(store->mutex);
        // The shop's stock is laid over the item but its saved price is not, so the editor gets
        // the item's own price where the list shows the shop's.
        for (const Json& d : store->goods)
            if (d["id"].get<long long>() == id)
                return ok(withShopStock(withHost(d, service->hostUrl()), body, *stock));
        return DemoKit::refused(goodsMissingCode, "商品不存在");
    });
    server.on("POST", "/m/app/goods/addGoods", [store, service, stock](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || body.value("name", "").empty())
            return DemoKit::refused(500, "参数错误");
        std::lock_guard<std::mutex> lock(store->mutex);
        // The id is drawn once the body has passed the check, so a refused save uses none.
        Json d = detailFromBody(body, store->nextId++, *store);
        ++store->nextSkuCode;
        keepStockOf(*service, d, *stock);
        // New items go to the front, which puts them on the first page of the list.
        store->goods.insert(store->goods.begin(), d);
        return ok();
    });
    server.on("POST", "/m/app/goods/updateGoods", [store, service, stock](const Request& r) {
        const Json body = r.json();
        // A body that is not an object becomes id 0, matches no item and ends in the refusal
        // below.
        const long long id = body.is_object() ? longOf(body.value("id", Json())) : 0;
        std::lock_guard<std::mutex> lock(store->mutex);
        for (Json& d : store->goods) {
            if (d["id"].get<long long>() == id) {
                // The whole detail is replaced, so the client has to send the full item: a field
                // or SKU left out is not carried over.
                d = detailFromBody(body, id, *store);
                // The catalogue's own goods keep their place in the demo's stock and sales.
                if (!DemoCatalogue::findGoods(id))
                    keepStockOf(*service, d, *stock);
                return ok();
            }
        }
        return DemoKit::refused(goodsMissingCode, "商品不存在");
    });
    server.on("POST", "/m/app/goods/deleteGoods", [store, service](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(store->mutex);
        for (const Json& id : body.value("goodsIds", Json::array())) {
            // Compared as JSON values, so the ids have to arrive as numbers; the text "5001"
            // removes nothing from the list. Ids that match no item are passed over, and the
            // answer is still a success.
            std::erase_if(store->goods, [&](const Json& d) { return d["id"] == id; });
            DemoKit::dropMadeGoods(*service, longOf(id));
        }
        return ok();
    });
}

}  // namespace DemoGoods
