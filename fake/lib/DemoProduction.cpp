/*
 * Serves the stock production and disassembly endpoints from documents held in memory. Installing
 * first fills the state with four weeks of invented documents, then registers handlers that share
 * that state and lock its mutex wherever they read or change documents. Seeded and saved documents
 * are built by the same helper, which numbers them and sums their lines, so both have the same
 * head. Saving also moves the shop's figures in the stock ledger, whereas seeding leaves the
 * ledger alone. The list reads the documents from the back, so they must stay sorted by creation
 * time.
 */
#include "DemoProduction.h"

#include "DemoKit.h"
#include "DemoStock.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoProduction {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;
using DemoKit::SkuRef;
using DemoKit::shopOf;

namespace {

// Handlers keep this alive through a shared pointer. The mutex guards the documents as well as
// both counters, because a new document takes its id and code from them.
struct ProductionState {
    std::mutex mutex;
    std::vector<Json> documents;  // oldest first
    std::shared_ptr<DemoStock::Ledger> stock;
    long long nextId = firstId;
    // Types start at 1, so slot 0 is only padding that lets the type serve as the index.
    int nextCode[3] = {0, 1, 1};  // per document type
};

// Every SKU the production picker offers: the stock-kept goods and, among them, a few whose stock
// is not kept (the stock lookup leaves those out).
const std::vector<SkuRef>& producibleSkus()
{
    // Built once on first use and shared from then on. The entries are pointers into the
    // catalogue, so the catalogue must stay in place while the list is in use.
    static const std::vector<SkuRef> list = [] {
        std::vector<SkuRef> out;
        int untracked = 0;
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods()) {
            // The counter moves only for goods without kept stock, because && skips the second
            // test for the others. The first three such goods pass with all their SKUs, and later
            // ones are left out.
            if (!g.stockTracked && untracked++ >= 3)
                continue;
            for (const DemoCatalogue::Sku& s : g.skus)
                out.push_back({&g, &s});
        }
        return out;
    }();
    return list;
}

Json productionLineOf(const SkuRef& ref, double quantity)
{
    // Any goods type other than 2 is reported as 1.
    const int goodsType = ref.goods->type == 2 ? 2 : 1;
    return Json {{"cost", ref.sku->cost},
                 {"goodsId", ref.goods->id},
                 {"goodsName", ref.goods->name},
                 {"goodsSkuId", ref.sku->id},
                 {"goodsSkuName", ref.sku->name},
                 {"id", goodsType},
                 {"sku", ref.sku->sku},
                 {"unit", ref.goods->unit},
                 {"totalAmount", round2(quantity * ref.sku->cost)},
                 {"totalNum", quantity},
                 {"type", goodsType}};
}

// Advances the id counter and the code counter of the given type, so callers need the lock once
// the handlers are registered. The type must be 1 or 2. The total has to be summed before the
// lines are moved into the document.
Json productionDocumentOf(ProductionState& state, int type, const Json& shop, long long createTime, const std::string& memo, Json lines)
{
    double total = 0;
    for (const Json& line : lines)
        total += line.value("totalNum", 0.0);
    const std::string code = DemoKit::documentCode(type == 1 ? "SC" : "CX", state.nextCode[type]++);
    Json doc = DemoKit::documentHead(state.nextId++, 21, code, shop);
    doc["type"] = type;
    doc["totalNum"] = round2(total);
    doc["memo"] = memo;
    doc["createTime"] = createTime;
    doc["setAreaName"] = shop["setAreaName"];
    doc["detailList"] = std::move(lines);
    return doc;
}

// Uses fixed arithmetic instead of random numbers, so each start gives the same documents relative
// to the current time. It runs before any handler is registered and therefore takes no lock.
void productionSeed(ProductionState& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    const char* memos[] = {"Morning batch", "", "Gift boxes for the weekend", "Split cases into single units",
                           "Prepared for the market stall"};
    const std::vector<SkuRef>& skus = producibleSkus();
    int shopIndex = 0;
    for (const Json& shop : DemoKit::shops()) {
        ++shopIndex;
        for (int day = 27; day >= 0; --day) {
            for (int type = 1; type <= 2; ++type) {
                // Production falls on every second day and disassembly on every third, shifted per
                // shop. For the first shop that means production on odd values of day, and
                // disassembly on days 1, 4, 7 and so on up to 25.
                if ((day + shopIndex * type) % (type == 1 ? 2 : 3) != 0)
                    continue;
                Json lines = Json::array();
                for (int n = 0; n < 1 + (day + type) % 3; ++n) {
                    const SkuRef& ref = skus[size_t((day * 13 + type * 7 + n * 5 + shopIndex * 3) % skus.size())];
                    // The index arithmetic can hit the same SKU twice in a document. The repeat is
                    // dropped, so a document may have fewer lines than the loop count.
                    const bool seen = std::any_of(lines.begin(), lines.end(),
                                                  [&ref](const Json& l) { return l["goodsSkuId"] == ref.sku->id; });
                    // Quantities run from 2 to 7, and the second round adds a half to show
                    // fractions: day 1 with n = 1 gives 2 + 2 + 0.5 = 4.5.
                    if (!seen)
                        lines.push_back(productionLineOf(ref, double(2 + (day + n) % 6) + (n == 1 ? 0.5 : 0.0)));
                }
                // Production lies seven hours back and disassembly three, so on the same day a
                // shop produces before it takes apart. Seven minutes per shop keep the shops'
                // times apart.
                const long long at = now - day * 86400LL - (type == 1 ? 7 : 3) * 3600LL - shopIndex * 420LL;
                state.documents.push_back(productionDocumentOf(state, type, shop, at, memos[(day + type + shopIndex) % 5], std::move(lines)));
            }
        }
    }
    // The loop above works shop by shop, so the documents must be merged into one time order here.
    // Ids and codes keep the order of creation and do not follow the dates.
    std::stable_sort(state.documents.begin(), state.documents.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

Json productionSkuLine(const SkuRef& ref)
{
    Json j = Json::object();
    j["goodsId"] = ref.goods->id;
    j["goodsName"] = ref.goods->name;
    j["goodsSkuId"] = ref.sku->id;
    j["goodsSkuName"] = ref.sku->name;
    j["goodsSkuSku"] = ref.sku->sku;
    j["unit"] = ref.goods->unit;
    j["goodsTypeId"] = ref.goods->typeId;
    j["type"] = ref.goods->type == 2 ? 2 : 1;
    j["isProduce"] = 1;
    return j;
}

}  // namespace

void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn)
{
    auto state = std::make_shared<ProductionState>();
    state->stock = DemoStock::ledger(server);
    productionSeed(*state);

    server.on("POST", "/m/app/stockProduce/list", DemoTenant::signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused();
        // A missing or non-integer type becomes 0, which no document has, so the answer is an
        // empty page. An empty shop list matches nothing either.
        const long long type = body.value("type", Json()).is_number_integer() ? body["type"].get<long long>() : 0;
        const DemoKit::Paging paging = DemoKit::paging(body, 100, 500);
        const std::vector<long long> wanted = DemoKit::idList(body, "shopIds");
        std::lock_guard<std::mutex> lock(state->mutex);
        // These point into the stored documents, so the page has to be built before the lock is
        // released.
        std::vector<const Json*> matching;
        for (auto it = state->documents.rbegin(); it != state->documents.rend(); ++it)
            if ((*it)["type"] == type
                && std::find(wanted.begin(), wanted.end(), (*it)["shopId"].get<long long>()) != wanted.end())
                matching.push_back(&*it);
        return ok(DemoKit::page(matching, paging, DemoKit::without({"detailList"})));
    }));

    server.on("GET", "/m/app/stockProduce/listSku", DemoTenant::signedInOnly(signedIn, [](const Request&) {
        Json list = Json::array();
        for (const SkuRef& ref : producibleSkus())
            list.push_back(productionSkuLine(ref));
        return ok(list);
    }));

    server.on("GET", "/m/app/stockProduce/getOne", DemoTenant::signedInOnly(signedIn, [state](const Request& r) {
        const long long id = r.intParam("id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& d : state->documents)
            if (d["id"] == id)
                return ok(d);
        return DemoKit::notFound();
    }));

    server.on("POST", "/m/app/stockProduce/add", DemoTenant::signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("detailList") || !body["detailList"].is_array() || body["detailList"].empty())
            return refused();
        const long long type = body.value("type", Json()).is_number_integer() ? body["type"].get<long long>() : 0;
        const Json shop = shopOf(body.value("shopId", Json()).is_number_integer() ? body["shopId"].get<long long>() : -1);
        if ((type != 1 && type != 2) || shop.empty())
            return refused();
        // Every line is checked before anything changes, so one bad line refuses the whole
        // document and leaves the stock untouched. Accepted lines are stored as the client sent
        // them.
        Json lines = Json::array();
        for (const Json& line : body["detailList"]) {
            if (!line.is_object() || !line.value("goodsSkuId", Json()).is_number_integer()
                || !line.value("totalNum", Json()).is_number() || !line.value("cost", Json()).is_number()
                || !DemoKit::findSku(producibleSkus(), line["goodsSkuId"].get<long long>()) || line["totalNum"].get<double>() <= 0)
                return refused();
            lines.push_back(line);
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        // Production adds what it made to the shop's stock; disassembly takes the goods taken
        // apart out of it. Goods whose stock is not kept have no figure to change.
        for (const Json& line : lines)
            if (DemoKit::findSku(DemoKit::trackedSkus(), line["goodsSkuId"].get<long long>()))
                state->stock->add(shop["shopId"].get<long long>(), line["goodsSkuId"].get<long long>(),
                                  type == 1 ? line["totalNum"].get<double>() : -line["totalNum"].get<double>());
        // The current time is used, so appending keeps the list oldest first. The lines are moved
        // only now, after the stock loop has read them.
        state->documents.push_back(productionDocumentOf(*state, int(type), shop, static_cast<long long>(std::time(nullptr)),
                                              body.value("memo", std::string()), std::move(lines)));
        return ok(Json());
    }));
}

}  // namespace DemoProduction
