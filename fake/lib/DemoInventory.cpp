/*
 * Keeps the goods receipts of the demo shops and raises the stock ledger as each one is booked.
 * Installing seeds several weeks of receipts, publishes the state under a name on the server and
 * adds the routes that list, show and add receipts and answer stock figures. Receipts come from
 * the seed, from the add route and from other code through addReceipt, and all of them pass
 * through makeDocument, the one place that builds the lines and moves stock together. Documents
 * stay ordered by time, and once the state is published its mutex guards them and the counters.
 */
#include "DemoInventory.h"

#include "DemoKit.h"
#include "DemoStock.h"
#include "DemoTenant.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace DemoInventory {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;
using DemoKit::shopIds;
using DemoKit::shopOf;
using DemoKit::SkuRef;
using DemoKit::trackedSkus;

namespace {

// Shared by the route handlers and the book. The server is held as a plain pointer, so it has to
// outlive every use of this state.
struct InventoryState {
    std::mutex mutex;
    std::vector<Json> documents;  // newest last
    std::shared_ptr<DemoStock::Ledger> stock;
    FakeBackOffice* server = nullptr;  // whose stock-kept SKUs the documents hold
    // Each document takes an id, but only receipts made by makeReceipt take a code number; those
    // from addReceipt bring their own code.
    long long nextId = 1;
    int nextCode = 1;
};

// Empty when the server keeps no stock of the SKU. It uses only the server pointer, which is set
// before the routes exist, so callers may check SKUs before taking the state's mutex.
std::optional<SkuRef> inventoryFindSku(InventoryState& state, long long goodsSkuId)
{
    return DemoKit::findStockSku(*state.server, goodsSkuId);
}

// The receipts of the family installed last on a server, which other families' deliveries join.
struct Book {
    // Guards only the pointer below; the documents behind it have their own mutex.
    std::mutex mutex;
    std::shared_ptr<InventoryState> current;
};

// A document as the service stores it, raising the shop's stock of every line (each of a known SKU).
Json makeDocument(InventoryState& state, const Json& shop, long long createTime, const std::string& code, const std::string& memo,
                  const std::string& userName, const std::vector<Receipt::Line>& lines)
{
    Json details = Json::array();
    double total = 0;
    double amount = 0;
    for (const Receipt::Line& line : lines) {
        // The result is used without a check, so callers must sort out unknown SKUs first.
        const std::optional<SkuRef> s = inventoryFindSku(state, line.goodsSkuId);
        // Building a line already changes the ledger, and what add() returns is written as the
        // line's "oldNum". A document must therefore be made once per delivery and only after
        // everything has been checked.
        const double old = state.stock->add(shop["shopId"].get<long long>(), line.goodsSkuId, line.quantity);
        details.push_back(Json {{"changeNum", line.quantity}, {"goodsId", s->goods->id}, {"goodsName", s->goods->name},
                                {"goodsSkuId", line.goodsSkuId}, {"goodsSkuName", s->sku->name},
                                {"sku", s->sku->sku}, {"unit", s->goods->unit}, {"oldNum", old},
                                {"price", line.price}, {"totalAmount", round2(line.quantity * line.price)},
                                {"type", DemoKit::lineType(*s)}});
        total += line.quantity;
        // The total is summed unrounded and rounded once at the end, so it can differ from the sum
        // of the lines. Three lines of 0.1 at 0.34 show 0.03 each, while the total is 0.102,
        // rounded to 0.1.
        amount += line.quantity * line.price;
    }
    Json doc = DemoKit::documentHead(state.nextId++, nullptr, code, shop, userName);
    doc["status"] = 1;
    doc["type"] = 1;
    doc["totalNum"] = double(total);
    doc["totalAmount"] = round2(amount);
    doc["memo"] = memo;
    doc["createTime"] = createTime;
    doc["setAreaName"] = shop["setAreaName"];
    doc["changeDetails"] = std::move(details);
    return doc;
}

// A receipt written in the goods receipt editor (or seeded as one), numbered "RK…", at the SKUs' cost price.
Json makeReceipt(InventoryState& state, const Json& shop, long long createTime, const std::string& memo,
                 const std::vector<std::pair<long long, double>>& lines)
{
    // Prices each line with the SKU's cost from the catalogue. As in makeDocument, every SKU must
    // be known, since the lookup is used unchecked.
    std::vector<Receipt::Line> priced;
    for (const auto& [skuId, quantity] : lines)
        priced.push_back({skuId, quantity, inventoryFindSku(state, skuId)->sku->cost});
    return makeDocument(state, shop, createTime, DemoKit::documentCode("RK", state.nextCode++), memo, "Demo Owner", priced);
}

// Runs before the state is published, so it takes no lock. All choices follow from day, shop and
// position, with no random numbers, so only the times change from one start to the next. Each
// seeded receipt also raises the ledger.
void inventorySeed(InventoryState& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    // Six weeks of deliveries: most days one or two receipts, in the morning and the afternoon.
    const char* memos[] = {"Weekly delivery", "", "Bakery run", "Top-up after the weekend", ""};
    for (int day = 42; day >= 0; --day) {
        for (long long shopId : shopIds()) {
            const int count = int((day * 3 + shopId) % 3);
            for (int k = 0; k < count; ++k) {
                // The hours count back from the moment of installing: started at 15:00, the first
                // receipt of a day is at 10:00 and the second at 14:00.
                const long long at = now - day * 86400LL - (k == 0 ? 5 : 1) * 3600LL;
                std::vector<std::pair<long long, double>> lines;
                // Two to four picks per receipt, each 2 to 7 pieces, the second with an extra
                // half. On day 5 with k = 0 there are 2 + 5 % 3 = 4 picks, and pick 1 has 2 + 6 %
                // 6 + 0.5 = 2.5. Picks that are skipped are not replaced, so a receipt may have
                // fewer lines.
                for (int n = 0; n < 2 + (day + k) % 3; ++n) {
                    const SkuRef& s = trackedSkus()[size_t((day * 5 + k * 3 + n * 4 + shopId) % trackedSkus().size())];
                    // A SKU no shop has a stock record of yet has never been delivered either.
                    if (DemoStock::recordedAtStart(shopId, s.sku->id)
                        && std::none_of(lines.begin(), lines.end(), [&s](const auto& l) { return l.first == s.sku->id; }))
                        lines.push_back({s.sku->id, double(2 + (day + n) % 6) + (n == 1 ? 0.5 : 0.0)});
                }
                state.documents.push_back(makeReceipt(state, shopOf(shopId), at, memos[(day + k) % 5], lines));
            }
        }
    }
    // The loop goes shop by shop within a day, so times are not yet in order. The list route reads
    // backwards for newest first and addReceipt searches by time; both rely on this order. Codes
    // were given out before sorting and need not rise with time.
    std::stable_sort(state.documents.begin(), state.documents.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

// `stock` null: the shop has no stock record of the SKU, and the line carries no "stockNum".
Json inventorySkuLine(const SkuRef& s, const Json& stock)
{
    Json j = Json::object();
    j["goodsId"] = s.goods->id;
    j["goodsName"] = s.goods->name;
    j["goodsSkuId"] = s.sku->id;
    j["goodsSkuName"] = s.sku->name;
    j["goodsSkuSku"] = s.sku->sku;
    j["unit"] = s.goods->unit;
    j["type"] = DemoKit::lineType(s);
    j["goodsTypeId"] = s.goods->typeId;
    j["price"] = s.sku->cost;
    if (!stock.is_null())
        j["stockNum"] = stock;
    j["isProduce"] = 0;
    return j;
}

}  // namespace

// Works without a server, from the fixed list of tracked SKUs; the overload below asks a server
// for the SKUs it keeps stock of. Both pass 0 rather than null, so that every line carries a
// "stockNum".
Json skuLines()
{
    Json list = Json::array();
    for (const SkuRef& s : trackedSkus())
        list.push_back(inventorySkuLine(s, Json(0.0)));
    return list;
}

Json skuLines(FakeBackOffice& server)
{
    Json list = Json::array();
    for (const SkuRef& s : DemoKit::stockSkus(server))
        list.push_back(inventorySkuLine(s, Json(0.0)));
    return list;
}

Json goodsTypes()
{
    Json list = Json::array();
    for (const DemoCatalogue::Category& c : DemoCatalogue::categories())
        list.push_back(Json {{"id", c.typeId}, {"name", c.typeName}});
    return list;
}

// Books a delivery from another family. With an installed state it becomes a document and raises
// stock; without one only the ledger is raised. An unknown shop changes nothing.
void addReceipt(FakeBackOffice& server, const Receipt& receipt)
{
    const Json shop = shopOf(receipt.shopId);
    const auto book = server.shared<Book>("demo-goods-receipts");
    std::shared_ptr<InventoryState> state;
    {
        std::lock_guard<std::mutex> lock(book->mutex);
        // Copies the pointer and lets go of the book's mutex before the state's is taken, so the
        // two are not held together here. The copy keeps the state alive even if another install
        // replaces it meanwhile.
        state = book->current;
    }
    if (shop.empty())
        return;
    if (!state) {
        const auto stock = DemoStock::ledger(server);
        for (const Receipt::Line& line : receipt.lines)
            stock->add(receipt.shopId, line.goodsSkuId, line.quantity);
        return;
    }
    // Lines of unknown SKUs are dropped, as makeDocument could not handle them, and they raise no
    // stock. The document is still made if no line remains.
    std::vector<Receipt::Line> lines;
    for (const Receipt::Line& line : receipt.lines)
        if (inventoryFindSku(*state, line.goodsSkuId))
            lines.push_back(line);
    std::lock_guard<std::mutex> lock(state->mutex);
    Json doc = makeDocument(*state, shop, receipt.createTime, receipt.code, receipt.memo, receipt.userName, lines);
    // The list pages from the newest; a delivery booked with an earlier time takes its place by time.
    const auto at = std::upper_bound(state->documents.begin(), state->documents.end(), receipt.createTime,
                                     [](long long time, const Json& d) { return time < d["createTime"].get<long long>(); });
    // The search gives the place after all documents of the same time. With times 100, 200, 200
    // and 300, a receipt at 200 goes just before 300 and is listed ahead of the other two.
    state->documents.insert(at, std::move(doc));
}

void install(FakeBackOffice& server)
{
    auto state = std::make_shared<InventoryState>();
    state->stock = DemoStock::ledger(server);
    state->server = &server;
    // Seeding needs both the ledger and the server pointer, so they are set first.
    inventorySeed(*state);
    {
        const auto book = server.shared<Book>("demo-goods-receipts");
        std::lock_guard<std::mutex> lock(book->mutex);
        // Published only once seeded. A later install on the same server takes this place, and
        // addReceipt then books into the newer state.
        book->current = state;
    }

    server.on("POST", "/m/app/stockChange/list", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused(500, "参数错误");
        const DemoKit::Paging paging = DemoKit::paging(body, 50, 500);
        const std::string search = body.value("search", std::string());
        const long long type = body.value("type", 1LL);
        // A document must belong to one of these shops, so an empty list matches nothing.
        const std::vector<long long> shops = DemoKit::idList(body, "shopIds");
        std::lock_guard<std::mutex> lock(state->mutex);
        // Points into the document list to avoid copying; the pointers hold only while the mutex
        // is held, which is why the page is built before returning.
        std::vector<const Json*> matching;
        // From the back, so the newest come first. A search text may match either the code or the
        // memo, ignoring case.
        for (auto it = state->documents.rbegin(); it != state->documents.rend(); ++it) {
            const Json& d = *it;
            if (d["type"] != type || std::find(shops.begin(), shops.end(), d["shopId"].get<long long>()) == shops.end())
                continue;
            if (!search.empty() && !DemoKit::containsIgnoringCase(d["code"].get<std::string>(), search)
                && !DemoKit::containsIgnoringCase(d["memo"].get<std::string>(), search))
                continue;
            matching.push_back(&d);
        }
        // Rows leave out the line details; a client gets those by asking for the single document.
        return ok(DemoKit::page(matching, paging, DemoKit::without({"changeDetails"})));
    });

    server.on("GET", "/m/app/stockChange/getOne", [state](const Request& r) {
        // Ids start at 1, so the fallback of -1 finds nothing and a request without an id is
        // answered as not found.
        const long long id = r.intParam("id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& d : state->documents)
            if (d["id"] == id)
                return ok(d);
        return DemoKit::notFound();
    });

    const auto listSku = [state](const Request& r) {
        const long long shopId = r.intParam("shopId", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json list = Json::array();
        // Lists every SKU the server keeps stock of, whatever the shop; those without a record
        // there simply lack "stockNum".
        for (const SkuRef& s : DemoKit::stockSkus(*state->server))
            list.push_back(inventorySkuLine(s, state->stock->figure(shopId, s.sku->id)));
        return ok(list);
    };
    server.on("GET", "/m/app/stockChange/listSku", listSku);
    server.on("GET", "/m/app/stockPurchase/listSku", listSku);

    server.on("GET", "/m/app/common/listGoodsType", [](const Request&) { return ok(goodsTypes()); });

    // Stock and cost price of the asked SKUs in one shop; `withPrice` false answers stock only.
    const auto skuStock = [state](bool withPrice) {
        // Builds one handler per route, differing only in the price flag.
        return [state, withPrice](const Request& r) {
            const Json body = r.json();
            if (!body.is_object() || !body.contains("goodsSkuIds") || !body["goodsSkuIds"].is_array())
                return refused(500, "参数错误");
            const long long shopId = body.value("shopId", -1LL);
            std::lock_guard<std::mutex> lock(state->mutex);
            Json list = Json::array();
            // Ids that are not integers or not stock-kept are skipped without an error, so the
            // answer can be shorter than the question, and clients should match by id rather than
            // by position.
            for (const Json& id : body["goodsSkuIds"]) {
                if (!id.is_number_integer())
                    continue;
                const std::optional<SkuRef> s = inventoryFindSku(*state, id.get<long long>());
                if (!s)
                    continue;
                // Unlike in the SKU list, the "stock" key is written even when the shop has no
                // record, with null as its value.
                Json entry = Json {{"goodsSkuId", s->sku->id}, {"stock", state->stock->figure(shopId, s->sku->id)}};
                if (withPrice) {
                    entry["price"] = s->sku->cost;
                    entry["cost"] = s->sku->cost;  // the production editor reads the same figure as "cost"
                }
                list.push_back(std::move(entry));
            }
            return ok(list);
        };
    };
    server.on("POST", "/m/app/stockProduce/skuStock", skuStock(true));
    server.on("POST", "/m/app/stockPurchase/skuDetail", skuStock(false));

    // Every line is checked before the first one is booked, so one bad line refuses the whole
    // receipt and leaves stock alone. A body without a type counts as 0 and is refused too.
    server.on("POST", "/m/app/stockChange/add", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("changeDetails") || !body["changeDetails"].is_array()
            || body["changeDetails"].empty() || body.value("type", 0LL) != 1)
            return refused();
        const Json shop = shopOf(body.value("shopId", -1LL));
        if (shop.empty())
            return refused();
        std::vector<std::pair<long long, double>> lines;
        for (const Json& line : body["changeDetails"]) {
            if (!line.is_object() || !line.contains("goodsSkuId") || !line["goodsSkuId"].is_number_integer()
                || !line.contains("changeNum") || !line["changeNum"].is_number() || !inventoryFindSku(*state, line["goodsSkuId"].get<long long>()))
                return refused();
            lines.push_back({line["goodsSkuId"].get<long long>(), line["changeNum"].get<double>()});
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        // Only SKU and quantity are taken from the lines; the price comes from the catalogue's
        // cost, whatever the body says. The lock covers this call because it uses the counters.
        Json doc = makeReceipt(*state, shop, static_cast<long long>(std::time(nullptr)), body.value("memo", std::string()), lines);
        // Set after the document is made, as makeDocument has no parameter for it; null when the
        // body names none.
        doc["userDutyId"] = body.contains("userDutyId") ? body["userDutyId"] : Json();
        state->documents.push_back(doc);
        return ok(Json());
    });
}

}  // namespace DemoInventory
