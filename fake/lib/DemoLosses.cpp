/*
 * Answers the stock-change requests of type 2 from a list of documents kept in memory, and hands
 * other requests on the same paths to the handlers registered before. Installing seeds the
 * documents first, then fetches each earlier handler before registering its own, so the order of
 * installation matters. The list, detail and save handlers share one state through a shared
 * pointer and lock its mutex. A save lowers the shop's stock and appends a document, which the
 * list and the detail show from then on.
 */
#include "DemoLosses.h"

#include "DemoKit.h"
#include "DemoStock.h"
#include "DemoTenant.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoLosses {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;
using DemoKit::SkuRef;
using DemoKit::shopOf;
using DemoKit::trackedSkus;

namespace {

// Both counters only go up. Ids start at firstId, so the detail handler can tell by the id alone
// whether a document is one of these.
struct LossesState {
    std::mutex mutex;
    std::vector<Json> documents;  // oldest first
    std::shared_ptr<DemoStock::Ledger> stock;
    long long nextId = firstId;
    int nextCode = 1;
};

// Sums the quantities and amounts of finished lines into the document's head; a line without one
// of the two figures counts as 0 for it. It uses up an id and a code from the state, so a handler
// must hold the lock when calling it.
Json lossesDocumentOf(LossesState& state, const Json& shop, long long createTime, const std::string& memo, Json lines)
{
    double total = 0;
    double amount = 0;
    for (const Json& line : lines) {
        total += line.value("changeNum", 0.0);
        amount += line.value("totalAmount", 0.0);
    }
    const std::string code = DemoKit::documentCode("BD", state.nextCode++);
    Json doc = DemoKit::documentHead(state.nextId++, nullptr, code, shop);
    doc["status"] = 1;
    doc["type"] = 2;
    doc["totalNum"] = round2(total);
    doc["totalAmount"] = round2(amount);
    doc["memo"] = memo;
    doc["createTime"] = createTime;
    doc["setAreaName"] = shop["setAreaName"];
    doc["changeDetails"] = std::move(lines);
    return doc;
}

// Values a line at the SKU's cost price: 2.5 pieces at 1.20 make a totalAmount of 3. oldNum is
// passed as Json so that it can be null.
Json lossesLineOf(const SkuRef& ref, double quantity, const Json& oldNum)
{
    const double price = ref.sku->cost;
    return Json {{"changeNum", quantity},
                 {"goodsId", ref.goods->id},
                 {"goodsName", ref.goods->name},
                 {"goodsSkuId", ref.sku->id},
                 {"goodsSkuName", ref.sku->name},
                 {"sku", ref.sku->sku},
                 {"oldNum", oldNum},
                 {"price", price},
                 {"totalAmount", round2(quantity * price)},
                 {"type", ref.goods->type == 2 ? 2 : 1},
                 {"unit", ref.goods->unit}};
}

// Builds the same pattern on every start, relative to the current time. It runs before any handler
// is registered and so takes no lock.
void lossesSeed(LossesState& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    const char* memos[] = {"Dropped during delivery", "", "Missing after stock count", "Expired on the shelf", "Broken seal"};
    const std::vector<SkuRef>& skus = trackedSkus();
    int made = 0;
    for (int day = 30; day >= 0; --day) {
        int shopIndex = 0;
        for (const Json& shop : DemoKit::shops()) {
            ++shopIndex;
            // Two documents, one or none, by divisibility: day 1 in the first shop gives 8 % 4 ==
            // 0 and so two, day 2 gives 15 % 4 == 3 but 3 % 3 == 0 and so one.
            const int count = (day * 7 + shopIndex) % 4 == 0 ? 2 : ((day + shopIndex) % 3 == 0 ? 1 : 0);
            for (int k = 0; k < count; ++k) {
                Json lines = Json::array();
                for (int n = 0; n < 1 + (day + k) % 3; ++n) {
                    // The modulo keeps the index inside the list, which must not be empty.
                    const SkuRef& ref = skus[size_t((day * 11 + k * 5 + n * 7 + shopIndex * 3) % skus.size())];
                    const bool seen = std::any_of(lines.begin(), lines.end(),
                                                  [&ref](const Json& l) { return l["goodsSkuId"] == ref.sku->id; });
                    // On a short list the steps of 7 can land on the same SKU again. Skipping it
                    // keeps each SKU to one line per document; the first line is never skipped, so
                    // no document is empty.
                    if (seen)
                        continue;
                    // One to four pieces, and a half more on the third line: day 3 with n = 2
                    // gives 1 + 5 % 4 + 0.5 = 2.5. The old stock below is raised to at least this
                    // quantity, so a loss never exceeds what was there.
                    const double quantity = double(1 + (day + n) % 4) + (n == 2 ? 0.5 : 0.0);
                    // Now and then a line was saved while the shop had no stock figure for it.
                    const Json oldNum = (made % 9 == 4 && n == 0) ? Json() : Json(std::max(quantity, ref.sku->stock));
                    lines.push_back(lossesLineOf(ref, quantity, oldNum));
                }
                // The first document lies six hours back from the current time of day, the second
                // two, with ten minutes more per shop, so even those of day 0 are in the past.
                const long long at = now - day * 86400LL - (k == 0 ? 6 : 2) * 3600LL - shopIndex * 600LL;
                state.documents.push_back(lossesDocumentOf(state, shop, at, memos[(day + k + shopIndex) % 5], std::move(lines)));
                ++made;
            }
        }
    }
    // The loops go shop by shop, so a shop's second document is later than the next shop's first.
    // The list handler relies on the order by time.
    std::stable_sort(state.documents.begin(), state.documents.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

// The earlier handler can be empty when nothing was registered for the path; the caller then gets
// a 404 envelope.
FakeBackOffice::Response passOn(const FakeBackOffice::Handler& next, const Request& r)
{
    if (next)
        return next(r);
    FakeBackOffice::Response out;
    out.status = 404;
    out.body = FakeBackOffice::envelope(404, "no script for " + r.method + " " + r.path).dump();
    return out;
}

}  // namespace

void install(FakeBackOffice& server)
{
    auto state = std::make_shared<LossesState>();
    state->stock = DemoStock::ledger(server);
    lossesSeed(*state);

    const FakeBackOffice::Handler receiptsList = server.script("POST", "/m/app/stockChange/list");
    server.on("POST", "/m/app/stockChange/list", [state, receiptsList](const Request& r) {
        const Json body = r.json();
        // A missing type reads as null, which differs from 2, so such a request is passed on as
        // well.
        if (!body.is_object() || body.value("type", Json()) != 2)
            return passOn(receiptsList, r);
        const DemoKit::Paging paging = DemoKit::paging(body, 50, 500);
        const std::string search = body.value("search", std::string());
        const std::vector<long long> wanted = DemoKit::idList(body, "shopIds");
        std::lock_guard<std::mutex> lock(state->mutex);
        // These pointers lead into the documents, and a save may move them; the page is therefore
        // built before the lock is released.
        std::vector<const Json*> matching;
        for (auto it = state->documents.rbegin(); it != state->documents.rend(); ++it) {
            // An empty list of shops matches no document.
            if (std::find(wanted.begin(), wanted.end(), (*it)["shopId"].get<long long>()) == wanted.end())
                continue;
            if (!search.empty() && (*it)["code"].get<std::string>().find(search) == std::string::npos)
                continue;
            matching.push_back(&*it);
        }
        return ok(DemoKit::page(matching, paging, DemoKit::without({"changeDetails"})));
    });

    const FakeBackOffice::Handler receiptsGetOne = server.script("GET", "/m/app/stockChange/getOne");
    server.on("GET", "/m/app/stockChange/getOne", [state, receiptsGetOne](const Request& r) {
        const long long id = r.intParam("id", -1);
        // A request without an id reads as -1 and is passed on too.
        if (id < firstId)
            return passOn(receiptsGetOne, r);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& d : state->documents)
            if (d["id"] == id)
                return ok(d);
        return DemoKit::notFound();
    });

    const FakeBackOffice::Handler receiptsAdd = server.script("POST", "/m/app/stockChange/add");
    server.on("POST", "/m/app/stockChange/add", [state, receiptsAdd](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || body.value("type", Json()) != 2)
            return passOn(receiptsAdd, r);
        const Json shop = shopOf(body.value("shopId", -1LL));
        if (shop.empty() || !body.contains("changeDetails") || !body["changeDetails"].is_array() || body["changeDetails"].empty())
            return refused();
        Json lines = Json::array();
        for (const Json& line : body["changeDetails"]) {
            // Every line is checked before any stock changes, so a refused save leaves both stock
            // and documents as they were.
            if (!line.is_object() || !line.value("goodsSkuId", Json()).is_number_integer()
                || !line.value("changeNum", Json()).is_number() || !line.value("price", Json()).is_number())
                return refused();
            lines.push_back(line);
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        // The goods written off leave the shop's stock.
        for (const Json& line : lines)
            state->stock->add(shop["shopId"].get<long long>(), line["goodsSkuId"].get<long long>(), -line["changeNum"].get<double>());
        // The lines are moved away here, so the stock must have been lowered from them before.
        state->documents.push_back(lossesDocumentOf(*state, shop, static_cast<long long>(std::time(nullptr)),
                                              body.value("memo", std::string()), std::move(lines)));
        return ok(Json());
    });

    // The loss picker's stock and cost price: the same figures the goods receipt picker reads.
    const FakeBackOffice::Handler stockWithPrice = server.script("POST", "/m/app/stockProduce/skuStock");
    // The handler was looked up once, at installation: the other path must be registered by then,
    // or this one answers 404.
    server.on("POST", "/m/app/stockChange/skuStock", [stockWithPrice](const Request& r) { return passOn(stockWithPrice, r); });
}

}  // namespace DemoLosses
