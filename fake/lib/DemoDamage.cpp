/*
 * Keeps damage reports in memory and answers the list, detail, photo and save requests from them.
 * The state is filled with made-up reports at the first request that needs it, through the
 * `locked` helper, which also hands the handler the lock. Seeded and saved reports both pass
 * through `addReport`, which splits the photos from the lines and files them by line id. Only a
 * saved report changes the shared stock ledger; the seeded ones leave it alone. The SKU and price
 * requests read the catalogue side and need no lock.
 */
#include "DemoDamage.h"

#include "DemoCatalogue.h"
#include "DemoInventory.h"
#include "DemoKit.h"
#include "DemoStock.h"
#include "DemoTenant.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoDamage {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;
using DemoKit::SkuRef;
using DemoKit::shopOf;
using DemoKit::trackedSkus;

namespace {

struct DamageState {
    std::mutex mutex;
    // Seeding sorts the list and a save appends at the current time, which keeps this order; the
    // list handler reads it backwards.
    std::vector<Json> reports;               // oldest first, each with its "detailDtos"
    std::map<long long, Json> photos;        // line id -> [{name, url}]
    long long nextId = 1;
    // Runs on across all reports, so a line id alone is enough to find its photos.
    long long nextLineId = 9001;
    int nextCode = 1;
    bool seeded = false;
};

// Stores a report; each line of `lines` may carry "picList" [{name, url}], kept as its photos.
void addReport(DamageState& state, const Json& shop, long long createTime, const std::string& memo, const std::string& userName,
               Json lines)
{
    // Both totals are summed unrounded and rounded once when they are written to the head.
    double total = 0;
    double amount = 0;
    Json details = Json::array();
    for (Json& line : lines) {
        const long long lineId = state.nextLineId++;
        // Anything but an array counts as no photos, so each stored line still gets an entry in
        // `photos`.
        Json pics = line.contains("picList") && line["picList"].is_array() ? line["picList"] : Json::array();
        // Taken off before the fields are copied, so report details carry no photos and clients
        // fetch them by line id.
        line.erase("picList");
        Json stored = Json::object();
        stored["id"] = lineId;
        for (auto it = line.begin(); it != line.end(); ++it)
            stored[it.key()] = it.value();
        // A missing figure counts as 0. The save handler has already checked that both figures are
        // numbers.
        total += line.value("stockNum", 0.0);
        amount += line.value("lossAmount", 0.0);
        state.photos[lineId] = std::move(pics);
        details.push_back(std::move(stored));
    }
    const std::string code = DemoKit::documentCode("BS", state.nextCode++);
    Json report = DemoKit::documentHead(state.nextId++, nullptr, code, shop, userName);
    report["status"] = 1;
    report["totalNum"] = round2(total);
    report["totalAmount"] = round2(amount);
    report["memo"] = memo;
    report["setAreaName"] = shop["setAreaName"];
    report["createTime"] = createTime;
    report["detailDtos"] = std::move(details);
    state.reports.push_back(std::move(report));
}

// Everything but the times follows from the day, shop and line numbers, so each start gives the
// same reports. Needs at least one tracked SKU, since the picks are taken modulo the size of that
// list.
void damageSeed(DamageState& state, const std::string& host)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    // Picked by index modulo 5 below, so the number of texts and that 5 have to change together.
    const char* memos[] = {"Crushed box from the morning delivery", "", "Fridge failure overnight", "Packaging torn",
                           "Dropped tray"};
    const std::vector<SkuRef>& skus = trackedSkus();
    for (int day = 24; day >= 0; --day) {
        int shopIndex = 0;
        for (const Json& shop : DemoKit::shops()) {
            ++shopIndex;
            // Each shop skips every third day: shop 1 has nothing on day 24, as 25 % 3 is 1, but
            // does on day 23.
            if ((day + shopIndex) % 3 == 1)
                continue;
            // One report a day, or two on some days: day 23 at shop 1 gives 116 % 4 = 0, so two.
            const int count = (day * 5 + shopIndex) % 4 == 0 ? 2 : 1;
            for (int k = 0; k < count; ++k) {
                Json lines = Json::array();
                // One to three lines: on day 23 at shop 1 the first report gets 1 + 24 % 3 = 1
                // line and the second 1 + 25 % 3 = 2.
                for (int n = 0; n < 1 + (day + k + shopIndex) % 3; ++n) {
                    const SkuRef& ref = skus[size_t((day * 13 + k * 7 + n * 5 + shopIndex) % skus.size())];
                    // A SKU appears once in a report. A repeat is dropped rather than replaced, so
                    // a report may be shorter than planned, but its first line is always kept.
                    if (std::any_of(lines.begin(), lines.end(), [&ref](const Json& l) { return l["goodsSkuId"] == ref.sku->id; }))
                        continue;
                    const double quantity = double(1 + (day + n) % 3);
                    const double price = ref.sku->price;
                    // Half or a quarter of the price, which lowers the loss per unit. On day 23
                    // the first line has quantity 3 and a quarter: at a price of 4.00 the rebate
                    // is 1.00 and the loss 3 * (4.00 - 1.00) = 9.00.
                    const double rebate = round2(price * ((day + n) % 2 == 0 ? 0.5 : 0.25));
                    Json pics = Json::array();
                    // Zero to three photos, so some lines show an empty photo list.
                    for (int p = 0; p < (day + n + shopIndex) % 4; ++p)
                        pics.push_back(Json {{"name", "scrap.png"},
                                             {"url", host + DemoCatalogue::picturePath(skus[size_t((day + n + p * 17) % skus.size())].goods->id)}});
                    lines.push_back(Json {{"cost", ref.sku->cost},
                                          {"goodsId", ref.goods->id},
                                          {"goodsName", ref.goods->name},
                                          {"goodsSkuId", ref.sku->id},
                                          {"goodsSkuName", ref.sku->name},
                                          {"lossAmount", round2(quantity * (price - rebate))},
                                          {"price", price},
                                          {"rebatePrice", rebate},
                                          {"unit", ref.goods->unit},
                                          {"type", ref.goods->type == 2 ? 2 : 1},
                                          {"sku", ref.sku->sku},
                                          {"stockNum", quantity},
                                          {"picList", std::move(pics)}});
                }
                // The first report lies 7 hours before the current time of day and the second 3
                // hours, with 7 more minutes per shop. Shop 2's first report of day 0 is 7 h 14
                // min old, so none lies in the future.
                const long long at = now - day * 86400LL - (k == 0 ? 7 : 3) * 3600LL - shopIndex * 420LL;
                addReport(state, shop, at, memos[(day + k + shopIndex) % 5], k == 0 ? "Demo Owner" : "Mia Keller", std::move(lines));
            }
        }
    }
    // Reports were made shop by shop, and a later shop's time is a little earlier, so they need
    // sorting. Ids and codes were given out before this and do not follow the times exactly.
    std::stable_sort(state.reports.begin(), state.reports.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

}  // namespace

void install(FakeBackOffice& server)
{
    auto state = std::make_shared<DamageState>();
    // The photos' addresses name the service's port, known once it has started: the reports are
    // made at the first request.
    const auto locked = [state, service = &server] {
        // A `unique_lock` because it is returned to the handler, which must keep it in a named
        // variable until its answer is built. Seeding happens under it, so two first requests
        // cannot both seed.
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->seeded) {
            state->seeded = true;
            damageSeed(*state, service->hostUrl());
        }
        return lock;
    };

    server.on("POST", "/m/app/stockDamage/list", [state, locked](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused();
        const DemoKit::Paging paging = DemoKit::paging(body, 50, 500);
        const std::vector<long long> wanted = DemoKit::idList(body, "shopIds");
        auto lock = locked();
        // Pointers into `reports`, usable while the lock is held; the page is built before the
        // handler gives it up.
        std::vector<const Json*> matching;
        // Backwards, so the newest report comes first. An empty list of shops matches nothing.
        for (auto it = state->reports.rbegin(); it != state->reports.rend(); ++it)
            if (std::find(wanted.begin(), wanted.end(), (*it)["shopId"].get<long long>()) != wanted.end())
                matching.push_back(&*it);
        return ok(DemoKit::page(matching, paging, DemoKit::without({"detailDtos"})));
    });

    server.on("GET", "/m/app/stockDamage/getOne", [state, locked](const Request& r) {
        // Ids start at 1, so a missing parameter finds no report.
        const long long id = r.intParam("id", -1);
        auto lock = locked();
        for (const Json& report : state->reports)
            if (report["id"] == id)
                return ok(report);
        return DemoKit::notFound();
    });

    server.on("GET", "/m/app/stockDamage/getPic", [state, locked](const Request& r) {
        const long long lineId = r.intParam("stockDamageDetailId", -1);
        auto lock = locked();
        auto it = state->photos.find(lineId);
        // An unknown line gets an empty list and not an error, the same answer as a line without
        // photos.
        return ok(it == state->photos.end() ? Json::array() : it->second);
    });

    server.on("GET", "/m/app/stockDamage/listSku", [](const Request&) { return ok(DemoInventory::skuLines()); });

    server.on("POST", "/m/app/stockDamage/skuPrice", [](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("goodsSkuIds") || !body["goodsSkuIds"].is_array())
            return refused();
        Json list = Json::array();
        // Ids that are not whole numbers or not tracked are left out, so the answer may be shorter
        // than the request; clients match by `goodsSkuId`.
        for (const Json& id : body["goodsSkuIds"])
            if (id.is_number_integer())
                if (const SkuRef* ref = DemoKit::findSku(trackedSkus(), id.get<long long>()))
                    list.push_back(Json {{"goodsSkuId", ref->sku->id}, {"price", ref->sku->price}, {"cost", ref->sku->cost}});
        return ok(list);
    });

    server.on("POST", "/m/app/stockDamage/add", [state, locked, stock = DemoStock::ledger(server)](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("detailDtos") || !body["detailDtos"].is_array() || body["detailDtos"].empty())
            return refused();
        const Json shop = shopOf(body.value("shopId", -1LL));
        if (shop.empty())
            return refused();
        // All lines are checked before any stock moves, so a refused report leaves the ledger and
        // the reports as they were.
        for (const Json& line : body["detailDtos"])
            if (!line.is_object() || !line.value("goodsSkuId", Json()).is_number_integer()
                || !line.value("stockNum", Json()).is_number() || !line.value("lossAmount", Json()).is_number())
                return refused();
        auto lock = locked();
        // The damaged goods leave the shop's stock.
        for (const Json& line : body["detailDtos"])
            stock->add(shop["shopId"].get<long long>(), line["goodsSkuId"].get<long long>(), -line["stockNum"].get<double>());
        // The lines are passed as a copy, which `addReport` is free to strip. The loss amounts are
        // the client's own and are not worked out again here.
        addReport(*state, shop, static_cast<long long>(std::time(nullptr)), body.value("memo", std::string()),
                  body.value("userName", std::string("Demo Owner")), body["detailDtos"]);
        return ok(Json());
    });
}

}  // namespace DemoDamage
