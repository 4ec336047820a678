/*
 * Keeps the stock counts of the demo tenant in memory and lets the client list, open, add and edit
 * them. A count is a JSON document with its lines inside; status 1 is still in progress and 2 is
 * completed, and only completing one writes its figures to the stock ledger shared with the other
 * screens. Installing binds the ledger and the server to the state, seeds past and open counts,
 * and then registers the handlers, which share that state through one pointer. Saves are checked
 * in full before the lock is taken and anything changes.
 */
#include "DemoStockCounts.h"

#include "DemoKit.h"
#include "DemoStock.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace DemoStockCounts {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::lineType;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::shopIds;
using DemoKit::shopOf;
using DemoKit::SkuRef;
using DemoKit::trackedSkus;

namespace {

// The mutex guards the list and both counters once the handlers run. The ledger has a lock of its
// own, taken while this one is held; it never calls back here, so the two cannot block each other.
struct StockCountsState {
    std::mutex mutex;
    std::vector<Json> counts;  // oldest first
    std::shared_ptr<DemoStock::Ledger> stock;
    FakeBackOffice* server = nullptr;  // whose stock-kept SKUs can be counted
    // One sequence numbers documents and lines alike, so an id is unique across both.
    long long nextId = 1;
    // Separate from the ids, so document codes run on without gaps however many lines a count has.
    int nextCode = 1;
};

// A count line as the service stores it; `counted` < 0 leaves the line uncounted.
Json countLine(StockCountsState& state, long long shopId, const SkuRef& s, double counted)
{
    // Read before the count is applied, since applying it overwrites this very figure and the
    // difference would always come out as 0.
    const double old = state.stock->of(shopId, s.sku->id);
    Json line = Json::object();
    line["id"] = state.nextId++;
    line["goodsId"] = s.goods->id;
    line["goodsName"] = s.goods->name;
    line["goodsSkuId"] = s.sku->id;
    line["goodsSkuName"] = s.sku->name;
    line["goodsType"] = lineType(s);
    line["sku"] = s.sku->sku;
    line["unit"] = s.goods->unit;
    line["price"] = s.sku->cost;
    line["oldNum"] = old;
    // A shortage is negative: with 10 in stock, 8 counted and a cost of 2.5, the difference is -2
    // and the amount -5. An uncounted line carries null, which is not the same as a count of 0.
    if (counted >= 0) {
        line["checkNum"] = counted;
        line["checkDiffNum"] = counted - old;
        line["lossAmount"] = (counted - old) * s.sku->cost;
    } else {
        line["checkNum"] = nullptr;
        line["checkDiffNum"] = nullptr;
        line["lossAmount"] = nullptr;
    }
    line["type"] = lineType(s);
    line["checkId"] = nullptr;  // the service's own bookkeeping
    return line;
}

Json makeCount(StockCountsState& state, long long shopId, long long createTime, int status, const std::string& memo, Json lines)
{
    // Needs a known shop: `shop` is const, and operator[] on a const JSON object must not be asked
    // for a key that is absent.
    const Json shop = shopOf(shopId);
    const std::string code = DemoKit::documentCode("PD", state.nextCode++);
    Json doc = DemoKit::documentHead(state.nextId++, 21, code, shop);
    doc["memo"] = memo;
    doc["type"] = 1;
    doc["status"] = status;
    // Null while the count is in progress; a completed one is given a finish time half an hour
    // after its creation.
    doc["finishTime"] = status == 2 ? Json(createTime + 1800) : Json();
    doc["createTime"] = createTime;
    doc["setAreaName"] = shop["setAreaName"];
    doc["detailList"] = std::move(lines);
    return doc;
}

// A completed count sets the shop's stock of every counted line.
void applyCount(StockCountsState& state, long long shopId, const Json& lines)
{
    // Sets the counted figure outright instead of adding the difference, so it replaces whatever
    // the stock has become meanwhile. Uncounted lines hold null and are passed over; if a SKU is
    // listed twice, the last line wins. is_object comes first because value() throws on anything
    // else.
    for (const Json& line : lines)
        if (line.is_object() && line.value("goodsSkuId", Json()).is_number_integer() && line.value("checkNum", Json()).is_number())
            state.stock->set(shopId, line["goodsSkuId"].get<long long>(), line["checkNum"].get<double>());
}

// Needs the ledger to be bound already. SKUs and deviations follow from the loop counters and the
// shop, not from chance, so only the times differ between runs over the same catalogue and opening
// stock.
void stockCountsSeed(StockCountsState& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    const char* memos[] = {"Month-end count", "", "Shelf check after delivery", "Freezer recount", ""};
    for (long long shopId : shopIds()) {
        for (int k = 0; k < 9; ++k) {
            // Runs from 40 days ago (k = 0) to today (k = 8), so each shop's completed counts are
            // made oldest first.
            const int day = 40 - k * 5;
            const long long at = now - day * 86400LL - (8 + k % 3) * 3600LL;
            Json lines = Json::array();
            for (int n = 0; n < 3 + k % 3; ++n) {
                // The list must not be empty, because its size is the divisor.
                const SkuRef& s = trackedSkus()[size_t((k * 7 + n * 5 + shopId) % trackedSkus().size())];
                const double old = state.stock->of(shopId, s.sku->id);
                // The deviation runs from -2 to +1. Cutting at 0 is essential: with 1 in stock and
                // a deviation of -2 the result would be -1, which countLine takes as "not
                // counted".
                lines.push_back(countLine(state, shopId, s, std::max(0.0, old + double((n + k) % 4) - 2)));
            }
            Json doc = makeCount(state, shopId, at, 2, memos[k % 5], std::move(lines));
            // Applied at once, so the next count of the same SKU starts from this result. It must
            // also come before the move, which empties `doc`.
            applyCount(state, shopId, doc["detailList"]);
            state.counts.push_back(std::move(doc));
        }
        // Two counts still in progress: one counted in full, one waiting for its last line.
        for (int k = 0; k < 2; ++k) {
            Json lines = Json::array();
            for (int n = 0; n < 3; ++n) {
                const SkuRef& s = trackedSkus()[size_t((n * 11 + k * 3 + shopId) % trackedSkus().size())];
                const double old = state.stock->of(shopId, s.sku->id);
                // The -1 marks the last line of the second count as not counted yet.
                lines.push_back(countLine(state, shopId, s, k == 1 && n == 2 ? -1 : old + (n == 0 ? -1 : 0)));
            }
            // Status 1, so the ledger is left alone until an edit completes the count.
            state.counts.push_back(makeCount(state, shopId, now - (k + 1) * 5400LL, 1,
                                             k == 0 ? "Counted by the morning shift" : "Back room not done yet", std::move(lines)));
        }
    }
}

std::optional<SkuRef> stockCountsFindSku(StockCountsState& state, long long id)
{
    return DemoKit::findStockSku(*state.server, id);
}

// The lines of a save: every line needs an integral goodsSkuId of a known SKU and a checkNum.
bool linesValid(StockCountsState& state, const Json& lines)
{
    // An empty list is refused as well, and one bad line refuses the whole save, so a count is
    // never stored in part. A null checkNum does not pass, so a line left open has to be counted
    // before an edit is accepted. Reads only the server pointer, which is fixed after install, so
    // callers need not hold the lock.
    if (!lines.is_array() || lines.empty())
        return false;
    for (const Json& line : lines) {
        if (!line.is_object() || !line.value("goodsSkuId", Json()).is_number_integer()
            || !line.value("checkNum", Json()).is_number() || !stockCountsFindSku(state, line["goodsSkuId"].get<long long>()))
            return false;
    }
    return true;
}

}  // namespace

void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn)
{
    auto state = std::make_shared<StockCountsState>();
    // The ledger and the server have to be in place before seeding, which reads and writes stock.
    state->stock = DemoStock::ledger(server);
    state->server = &server;
    stockCountsSeed(*state);
    // With an empty token check the handlers are installed bare, and requests are answered without
    // signing in.
    const auto guard = [signedIn](FakeBackOffice::Handler handler) {
        return signedIn ? DemoTenant::signedInOnly(signedIn, std::move(handler)) : handler;
    };

    server.on("POST", "/m/app/stockCheck/list", guard([state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("shopIds") || !body["shopIds"].is_array())
            return refused();
        // Always the first page: pageNum is not read.
        const DemoKit::Paging first {1, std::clamp<long long>(body.value("pageSize", 100LL), 1, 500)};
        std::lock_guard<std::mutex> lock(state->mutex);
        // Points into state->counts, whose storage can move when a count is added, so the page has
        // to be built while the lock is held.
        std::vector<const Json*> matching;
        // Newest first, as the service pages them, so the first page holds the latest counts
        // (one just saved among them); the client sorts the page itself.
        for (auto it = state->counts.rbegin(); it != state->counts.rend(); ++it)
            if (std::find(body["shopIds"].begin(), body["shopIds"].end(), (*it)["shopId"]) != body["shopIds"].end())
                matching.push_back(&*it);
        // The reverse walk alone is not enough: seeding goes shop by shop, so the vector is not in
        // time order across shops. The stable sort keeps the later-saved count first when two
        // share the same second.
        std::stable_sort(matching.begin(), matching.end(),
                         [](const Json* a, const Json* b) { return (*a)["createTime"] > (*b)["createTime"]; });
        // The rows leave out the lines; the client gets those by opening a single count.
        return ok(DemoKit::page(matching, first, DemoKit::without({"detailList"})));
    }));

    server.on("GET", "/m/app/stockCheck/getOne", guard([state](const Request& r) {
        // Ids start at 1, so the default of -1 for a missing id matches no document.
        const long long id = r.intParam("id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& doc : state->counts)
            if (doc["id"] == id)
                return ok(doc);
        return DemoKit::notFound();
    }));

    server.on("GET", "/m/app/stockCheck/listSku", guard([state](const Request& r) {
        const long long shopId = r.intParam("shopId", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json list = Json::array();
        for (const SkuRef& s : DemoKit::stockSkus(*state->server)) {
            Json row = Json::object();
            row["goodsId"] = s.goods->id;
            row["goodsName"] = s.goods->name;
            row["goodsSkuId"] = s.sku->id;
            row["goodsSkuName"] = s.sku->name;
            row["goodsSkuSku"] = s.sku->sku;
            row["unit"] = s.goods->unit;
            row["type"] = lineType(s);
            row["goodsTypeId"] = s.goods->typeId;
            // The price is the SKU's cost, the same value the seeded count lines are valued at.
            row["price"] = s.sku->cost;
            // A SKU the shop has no stock record of is listed without a figure: counting it makes one.
            if (const Json stock = state->stock->figure(shopId, s.sku->id); !stock.is_null())
                row["stockNum"] = stock;
            row["isProduce"] = 0;
            list.push_back(std::move(row));
        }
        return ok(list);
    }));

    server.on("POST", "/m/app/stockCheck/skuStock", guard([state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("goodsSkuIds") || !body["goodsSkuIds"].is_array())
            return refused();
        const long long shopId = body.value("shopId", -1LL);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json list = Json::array();
        for (const Json& id : body["goodsSkuIds"]) {
            // Ids that are not integers or not known are dropped without an error, so the answer
            // can be shorter than the request. A known SKU without a stock record stays in, with a
            // null stock.
            const std::optional<SkuRef> s = id.is_number_integer() ? stockCountsFindSku(*state, id.get<long long>()) : std::nullopt;
            if (s)
                list.push_back(Json {{"goodsSkuId", s->sku->id}, {"stock", state->stock->figure(shopId, s->sku->id)}, {"price", s->sku->cost}});
        }
        return ok(list);
    }));

    server.on("POST", "/m/app/stockCheck/add", guard([state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !linesValid(*state, body.value("detailList", Json())) || shopOf(body.value("shopId", -1LL)).empty())
            return refused();
        const long long shopId = body["shopId"].get<long long>();
        std::lock_guard<std::mutex> lock(state->mutex);
        Json lines = Json::array();
        for (const Json& line : body["detailList"]) {
            // The line is kept as the client sent it, differences and amounts included; only its
            // id is replaced by one of ours.
            Json stored = line;
            stored["id"] = state->nextId++;
            lines.push_back(std::move(stored));
        }
        // A new count is stored as completed straight away, which is why the stock is set a few
        // lines below.
        Json doc = makeCount(*state, shopId, static_cast<long long>(std::time(nullptr)), 2, body.value("memo", std::string()), lines);
        doc["userDutyId"] = body.value("userDutyId", Json());
        doc["userId"] = body.value("userId", Json());
        doc["userName"] = body.value("userName", Json());
        // Has to run before `doc` is moved into the list.
        applyCount(*state, shopId, doc["detailList"]);
        state->counts.push_back(std::move(doc));
        return ok(Json());
    }));

    server.on("POST", "/m/app/stockCheck/edit", guard([state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.value("id", Json()).is_number_integer() || !linesValid(*state, body.value("detailList", Json())))
            return refused();
        std::lock_guard<std::mutex> lock(state->mutex);
        for (Json& doc : state->counts) {
            if (doc["id"] != body["id"])
                continue;
            // A completed count is closed: completing it again would overwrite stock that later
            // documents may have changed.
            if (doc["status"] == 2)
                return refused(1019, "错误:记录不存在或者已完成");
            Json lines = Json::array();
            for (const Json& line : body["detailList"]) {
                Json stored = line;
                // Lines that already have an id keep it; only new ones draw from the sequence.
                if (!stored.contains("id"))
                    stored["id"] = state->nextId++;
                lines.push_back(std::move(stored));
            }
            // The whole list is replaced, so a stored line that is missing from the request is
            // gone afterwards.
            doc["detailList"] = std::move(lines);
            doc["memo"] = body.value("memo", Json());
            // Without a status the edit completes the count. Sending 1 saves the lines and leaves
            // it open for another edit.
            doc["status"] = body.value("status", 2);
            doc["finishTime"] = body.value("finishTime", Json());
            // Tested on the stored document after the update, so the stock is set once, at the
            // step from open to completed.
            if (doc["status"] == 2)
                applyCount(*state, doc["shopId"].get<long long>(), doc["detailList"]);
            return ok(Json());
        }
        return DemoKit::notFound();
    }));
}

}  // namespace DemoStockCounts
