/*
 * Keeps the stock transfers between shops in memory and answers the requests that list, read, send
 * and receive them. Creating a transfer takes its goods out of the sending shop's stock and a
 * receipt adds them to the destination's, so goods on the way count in neither shop. The seeded
 * history goes through the same two functions and so moves stock as well. The status is worked out
 * again from the lines after every receipt. All routes share one state, whose mutex covers the
 * transfers, the counters and the work on the stock ledger.
 */
#include "DemoTransfers.h"

#include "DemoInventory.h"
#include "DemoKit.h"
#include "DemoStock.h"
#include "DemoTenant.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoTransfers {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using Response = FakeBackOffice::Response;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;

namespace {

// A shop with its area folded in, since a transfer stores the ids and names of both.
struct Shop {
    long long id;
    std::string name;
    long long areaId;
    std::string areaName;
};

// install fills areas and shops before it registers a route and they are not changed afterwards,
// so the area and shop lists read them without the lock. The other members are used under the
// mutex; newTransfer and receive expect the caller to hold it once the routes are in place.
struct TransfersState {
    std::mutex mutex;
    Json areas;                  // as given
    std::vector<Shop> shops;
    std::vector<Json> transfers;  // each as getOne answers it, oldest first
    std::shared_ptr<DemoStock::Ledger> stock;
    long long nextId = 1;
    // Lines are numbered across all transfers, so a line id belongs to one transfer.
    long long nextLineId = 1;
    int nextCode = 1;
    int nextReceiptCode = 1;
};

// The pointer stays valid after the call, as the shops do not change once install has filled them.
const Shop* findShop(const TransfersState& state, long long id)
{
    for (const Shop& s : state.shops)
        if (s.id == id)
            return &s;
    return nullptr;
}

// The catalogue line of a SKU, as the goods pickers list it.
const Json* transfersSkuLine(long long goodsSkuId)
{
    // Built on the first call and kept for the whole run, so the returned pointers stay valid.
    // Prices are therefore those of that first call.
    static const Json lines = DemoInventory::skuLines();
    for (const Json& line : lines)
        if (line["goodsSkuId"] == goodsSkuId)
            return &line;
    return nullptr;
}

// The stock a shop shows for a SKU: null where the shop has no stock record of it.
Json shownStock(TransfersState& state, long long shopId, long long skuId)
{
    const Json stock = state.stock->figure(shopId, skuId);
    // Null has to be passed on before the conversion, since get<double>() throws on it.
    return stock.is_null() ? stock : Json(round2(stock.get<double>()));
}

// 1 on the way (nothing received), 2 partly received, 3 complete.
void updateStatus(Json& transfer)
{
    double sent = 0;
    double received = 0;
    for (const Json& line : transfer["stockInOutDetails"]) {
        sent += line["totalNum"].get<double>();
        // Counts a line up to what was sent, so a surplus on one line cannot hide a shortage on
        // another. With 5 and 4 sent and 5 and 2 received, 7 of 9 have arrived and the status is
        // 2.
        received += std::min(line["totalNum"].get<double>(), line["receiveNum"].get<double>());
    }
    // The small margin keeps rounding errors in the sums from holding a complete transfer at 2.
    transfer["status"] = received <= 0 ? 1 : (received + 1e-9 >= sent ? 3 : 2);
}

// Builds a transfer with nothing received yet and books its goods out of the sending shop. It does
// not store the result: the caller adds it to the state, after any receipts it wants to record
// first. Shops and lines must have been checked before.
Json newTransfer(TransfersState& state, const Shop& from, const Shop& to, long long at, long long changeTime, int type,
                 const std::string& memo, const std::string& userName, const std::vector<std::pair<long long, double>>& lines)
{
    Json details = Json::array();
    double total = 0;
    for (const auto& [skuId, quantity] : lines) {
        // Dereferenced without a test, so each SKU passed in must be in the catalogue.
        const Json& s = *transfersSkuLine(skuId);
        Json line = Json::object();
        line["id"] = state.nextLineId++;
        line["goodsId"] = s["goodsId"];
        line["goodsName"] = s["goodsName"];
        line["goodsSkuId"] = skuId;
        line["goodsSkuName"] = s["goodsSkuName"];
        line["sku"] = s["goodsSkuSku"];
        line["unit"] = s["unit"];
        line["type"] = s["type"];
        // The price is copied into the line, so the transfer keeps its own cost.
        line["cost"] = s["price"];
        line["totalNum"] = quantity;
        line["receiveNum"] = 0.0;
        details.push_back(std::move(line));
        total += quantity;
        // The goods leave the sending shop when the transfer is made, not when it is received.
        state.stock->add(from.id, skuId, -quantity);
    }
    Json t = Json::object();
    t["id"] = state.nextId++;
    t["code"] = DemoKit::documentCode("DB", state.nextCode++);
    t["sysTenantId"] = DemoTenant::tenantId;
    t["type"] = type;
    t["status"] = 1;
    t["sShopId"] = from.id;
    t["sShopName"] = from.name;
    t["sSetAreaId"] = from.areaId;
    t["sSetAreaName"] = from.areaName;
    t["eShopId"] = to.id;
    t["eShopName"] = to.name;
    // The destination's area keys begin with "d", although its shop keys begin with "e".
    t["dSetAreaId"] = to.areaId;
    t["dSetAreaName"] = to.areaName;
    t["changeTime"] = changeTime;
    t["createTime"] = at;
    t["userId"] = DemoTenant::ownerId;
    t["userName"] = userName;
    t["memo"] = memo;
    t["totalNum"] = round2(total);
    t["stockInOutDetails"] = std::move(details);
    t["reList"] = Json::array();
    return t;
}

// Records a receipt of `quantities` (line id -> quantity) on `transfer`.
void receive(TransfersState& state, Json& transfer, long long at, const std::string& userName, const std::string& memo,
             const std::vector<std::pair<long long, double>>& quantities)
{
    Json dtos = Json::array();
    for (const auto& [lineId, quantity] : quantities) {
        for (Json& line : transfer["stockInOutDetails"]) {
            // An id that matches no line adds nothing to the stock or the receipt.
            if (line["id"] != lineId)
                continue;
            // receiveNum is the running total over all receipts, while the receipt's own entry
            // below holds this delivery's quantity.
            line["receiveNum"] = round2(line["receiveNum"].get<double>() + quantity);
            state.stock->add(transfer["eShopId"].get<long long>(), line["goodsSkuId"].get<long long>(), quantity);
            dtos.push_back(Json {{"goodsName", line["goodsName"]}, {"goodsSkuId", line["goodsSkuId"]},
                                 {"goodsSkuName", line["goodsSkuName"]}, {"receiveNum", quantity},
                                 {"stockInOutDetailId", lineId}});
        }
    }
    Json receipt = Json::object();
    receipt["code"] = DemoKit::documentCode("JS", state.nextReceiptCode++);
    receipt["createTime"] = at;
    receipt["userName"] = userName;
    // An empty memo leaves the key out of the receipt altogether.
    if (!memo.empty())
        receipt["memo"] = memo;
    receipt["detailDtos"] = std::move(dtos);
    transfer["reList"].push_back(std::move(receipt));
    // Has to follow the loop, because the status is computed from the receiveNum values changed
    // there.
    updateStatus(transfer);
}

// Creates about four weeks of transfers, dated back from the current time so that they look recent
// in any run. Apart from those dates the data follows from the counters, without random numbers.
void transfersSeed(TransfersState& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    static const Json lines = DemoInventory::skuLines();
    // Both conditions protect the modulo operations below, which would divide by zero with an
    // empty catalogue or a single shop.
    if (lines.empty() || state.shops.size() < 2)
        return;
    const char* memos[] = {"Weekend top-up", "", "Short on bread", "Move slow sellers", "", "Event stock"};
    const char* receivers[] = {"Demo Owner", "Mina Park", "Tom Berger"};
    int n = 0;
    // Ten rounds, from day 27 down to day 0, with one transfer per sending shop: thirty for the
    // tenant's three shops.
    for (int day = 27; day >= 0; day -= 3) {
        for (size_t a = 0; a < state.shops.size(); ++a) {
            const Shop& from = state.shops[a];
            // The step to the destination lies between 1 and the number of shops less one, so it
            // cannot lead back to the same entry. With three shops, day 27 gives 9 % 2 = 1 and a
            // step of 2, and day 24 a step of 1.
            const Shop& to = state.shops[(a + 1 + size_t(day / 3) % (state.shops.size() - 1)) % state.shops.size()];
            // Still needed for a given list that names the same shop id twice.
            if (from.id == to.id)
                continue;
            // Shops send 3, 5, 7 and so on hours before the current time of day, which keeps even
            // the day 0 transfers in the past.
            const long long at = now - day * 86400LL - (3 + static_cast<long long>(a) * 2) * 3600LL;
            std::vector<std::pair<long long, double>> goods;
            for (int k = 0; k < 2 + (n % 3); ++k) {
                const Json& s = lines[size_t((n * 7 + k * 5 + day) % int(lines.size()))];
                const long long id = s["goodsSkuId"].get<long long>();
                // The index can come round to the same SKU in a small catalogue; the repeat is
                // dropped, so a transfer holds a SKU once.
                if (std::none_of(goods.begin(), goods.end(), [id](const auto& g) { return g.first == id; }))
                    goods.push_back({id, double(3 + (n + k) % 8) + (k == 1 ? 0.5 : 0.0)});
            }
            Json t = newTransfer(state, from, to, at, DemoKit::midnightOf(at), 1, memos[n % 6], "Demo Owner", goods);
            // Older transfers are received, some of them in two parts; the newest are on the way.
            const int fate = day > 6 ? n % 4 : (day > 0 ? n % 2 : 0);
            std::vector<std::pair<long long, double>> first;
            std::vector<std::pair<long long, double>> rest;
            for (const Json& line : t["stockInOutDetails"]) {
                const double total = line["totalNum"].get<double>();
                const long long id = line["id"].get<long long>();
                if (fate == 1 || fate == 3) {
                    first.push_back({id, total});
                } else if (fate == 2) {
                    // Half, rounded down, arrives first and the remainder later: 6.5 splits into 3
                    // and 3.5. The first line gets no second part, so such a transfer stays partly
                    // received.
                    first.push_back({id, std::floor(total / 2)});
                    if (&line != &t["stockInOutDetails"].front())
                        rest.push_back({id, total - std::floor(total / 2)});
                }
            }
            // Receipts follow 20 and 30 hours after sending. They stay in the past, because just
            // transfers at least three days old have any.
            if (!first.empty())
                receive(state, t, at + 20 * 3600, receivers[n % 3], n % 2 ? "Counted at the back door" : "", first);
            if (!rest.empty())
                receive(state, t, at + 30 * 3600, receivers[(n + 1) % 3], "", rest);
            state.transfers.push_back(std::move(t));
            ++n;
        }
    }
    // Within a day the later shops have the earlier times, so the loop's order is not that of
    // time. The list route reads the vector backwards and relies on the oldest coming first.
    std::stable_sort(state.transfers.begin(), state.transfers.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

// An id that is not an integer counts as not contained, where the conversion alone could throw.
bool has(const std::vector<long long>& ids, const Json& id)
{
    return id.is_number_integer() && std::find(ids.begin(), ids.end(), id.get<long long>()) != ids.end();
}

}  // namespace

void install(FakeBackOffice& server)
{
    // Uses the tenant's own areas and shops; the other overload takes any list of the same shape.
    install(server, DemoTenant::areasAndShops());
}

void install(FakeBackOffice& server, const Json& areasAndShops)
{
    auto state = std::make_shared<TransfersState>();
    // The ledger must be set before the seeding below, which books its transfers on it.
    state->stock = DemoStock::ledger(server);
    state->areas = areasAndShops;
    for (const Json& area : areasAndShops)
        for (const Json& shop : area["shopList"])
            state->shops.push_back({shop["shopId"].get<long long>(), shop["shopName"].get<std::string>(),
                                    area["setAreaId"].get<long long>(), area["setAreaName"].get<std::string>()});
    // Runs without the lock, as no route can reach the state yet.
    transfersSeed(*state);

    server.on("GET", "/m/app/common/areaList", [state](const Request&) {
        Json list = Json::array();
        for (const Json& area : state->areas)
            list.push_back(Json {{"id", area["setAreaId"]}, {"name", area["setAreaName"]}});
        return ok(list);
    });

    server.on("GET", "/m/app/common/shopList", [state](const Request& r) {
        // Without an area id this is -1, and the answer is an empty list unless a given area has
        // that id.
        const long long areaId = r.intParam("setAreaId", -1);
        Json list = Json::array();
        for (const Shop& s : state->shops)
            if (s.areaId == areaId)
                list.push_back(Json {{"id", s.id}, {"name", s.name}});
        return ok(list);
    });

    server.on("POST", "/m/app/stockInOut/list", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused(500, "参数错误");
        const DemoKit::Paging paging = DemoKit::paging(body, 100, 500);
        const std::vector<long long> from = DemoKit::idList(body, "startShopIds");
        const std::vector<long long> to = DemoKit::idList(body, "endShopIds");
        std::lock_guard<std::mutex> lock(state->mutex);
        // Points into the stored transfers, so the lock is kept until the page is built.
        std::vector<const Json*> matching;
        // Newest first. An empty id list means no restriction, and a transfer has to pass both
        // filters.
        for (auto it = state->transfers.rbegin(); it != state->transfers.rend(); ++it) {
            if (!from.empty() && !has(from, (*it)["sShopId"]))
                continue;
            if (!to.empty() && !has(to, (*it)["eShopId"]))
                continue;
            matching.push_back(&*it);
        }
        // Rows go out without their lines and receipts, which getOne sends.
        return ok(DemoKit::page(matching, paging, DemoKit::without({"stockInOutDetails", "reList"})));
    });

    server.on("GET", "/m/app/stockInOut/getOne", [state](const Request& r) {
        const long long id = r.intParam("id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& t : state->transfers)
            if (t["id"] == id)
                return ok(t);
        return DemoKit::notFound();
    });

    server.on("GET", "/m/app/stockInOut/listSku", [](const Request&) { return ok(DemoInventory::skuLines()); });

    server.on("POST", "/m/app/stockInOut/skuStock", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("goodsSkuIds") || !body["goodsSkuIds"].is_array())
            return refused(500, "参数错误");
        // The keys here are "sshopId" and "eshopId", unlike the "sShopId" and "eShopId" of the add
        // request.
        const long long from = body.value("sshopId", -1LL);
        const long long to = body.value("eshopId", -1LL);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json list = Json::array();
        // Ids that are not integers or not in the catalogue are passed over, so the answer can be
        // shorter than the request.
        for (const Json& id : body["goodsSkuIds"]) {
            if (!id.is_number_integer())
                continue;
            const Json* s = transfersSkuLine(id.get<long long>());
            if (!s)
                continue;
            Json entry = Json::object();
            entry["goodsSkuId"] = id;
            entry["cost"] = (*s)["price"];
            entry["sstock"] = shownStock(*state, from, id.get<long long>());
            // No destination chosen yet: the service knows no stock there.
            entry["estock"] = findShop(*state, to) ? shownStock(*state, to, id.get<long long>()) : Json();
            list.push_back(std::move(entry));
        }
        return ok(list);
    });

    // Checks the whole request before newTransfer touches stock or counters, so a refusal leaves
    // the state as it was. Type 1 sends the goods, type 2 also receives them at once.
    server.on("POST", "/m/app/stockInOut/add", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("stockInOutDetails") || !body["stockInOutDetails"].is_array()
            || body["stockInOutDetails"].empty())
            return refused();
        // A missing type reads as 0 and is refused below, along with any value but 1 and 2.
        const int type = body.value("type", 0);
        std::lock_guard<std::mutex> lock(state->mutex);
        const Shop* from = findShop(*state, body.value("sShopId", -1LL));
        const Shop* to = findShop(*state, body.value("eShopId", -1LL));
        if (!from || !to || from->id == to->id || (type != 1 && type != 2))
            return refused();
        std::vector<std::pair<long long, double>> lines;
        for (const Json& line : body["stockInOutDetails"]) {
            // The catalogue test is what allows newTransfer to use the SKU's line without checking
            // it again.
            if (!line.is_object() || !line.contains("goodsSkuId") || !line["goodsSkuId"].is_number_integer()
                || !line.contains("totalNum") || !line["totalNum"].is_number() || line["totalNum"].get<double>() <= 0
                || !transfersSkuLine(line["goodsSkuId"].get<long long>()))
                return refused();
            lines.push_back({line["goodsSkuId"].get<long long>(), line["totalNum"].get<double>()});
        }
        const long long now = static_cast<long long>(std::time(nullptr));
        // The client may set changeTime, but the creation time is the service's own clock.
        Json t = newTransfer(*state, *from, *to, now, body.value("changeTime", now), type, body.value("memo", std::string()),
                             body.value("userName", std::string("Demo Owner")), lines);
        // Receives every line in full at the moment of sending, so the transfer is stored as
        // complete, with a single receipt.
        if (type == 2) {
            std::vector<std::pair<long long, double>> all;
            for (const Json& line : t["stockInOutDetails"])
                all.push_back({line["id"].get<long long>(), line["totalNum"].get<double>()});
            receive(*state, t, now, t["userName"].get<std::string>(), "", all);
        }
        // Stored last, since the receipt above still works on the local transfer and the move
        // empties it.
        state->transfers.push_back(std::move(t));
        return ok(Json());
    });

    // Lists all lines of one transfer with the quantities sent and received so far, including
    // lines that have fully arrived.
    server.on("GET", "/m/app/stockInOut/listRe", [state](const Request& r) {
        const long long id = r.intParam("stockInOutId", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& t : state->transfers) {
            if (t["id"] != id)
                continue;
            Json list = Json::array();
            for (const Json& line : t["stockInOutDetails"])
                list.push_back(Json {{"id", line["id"]}, {"type", line["type"]}, {"goodsName", line["goodsName"]},
                                     {"goodsSkuId", line["goodsSkuId"]}, {"goodsSkuName", line["goodsSkuName"]},
                                     {"sku", line["sku"]}, {"cost", line["cost"]}, {"totalNum", line["totalNum"]},
                                     {"receiveNum", line["receiveNum"]}, {"unit", line["unit"]}});
            return ok(list);
        }
        return DemoKit::notFound();
    });

    // Checks all entries before receive books the first, so one bad entry refuses the whole
    // receipt and changes nothing.
    server.on("POST", "/m/app/stockInOut/addRe", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("detailDtos") || !body["detailDtos"].is_array() || body["detailDtos"].empty())
            return refused();
        const long long id = body.value("stockInOutId", -1LL);
        std::lock_guard<std::mutex> lock(state->mutex);
        auto t = std::find_if(state->transfers.begin(), state->transfers.end(), [id](const Json& e) { return e["id"] == id; });
        if (t == state->transfers.end())
            return DemoKit::notFound();
        std::vector<std::pair<long long, double>> quantities;
        for (const Json& dto : body["detailDtos"]) {
            // A quantity of 0 is accepted and appears in the receipt; a negative one is refused.
            if (!dto.is_object() || !dto.contains("stockInOutDetailId") || !dto["stockInOutDetailId"].is_number_integer()
                || !dto.contains("receiveNum") || !dto["receiveNum"].is_number() || dto["receiveNum"].get<double>() < 0)
                return refused();
            const long long lineId = dto["stockInOutDetailId"].get<long long>();
            const double quantity = dto["receiveNum"].get<double>();
            const Json* line = nullptr;
            // Searches this transfer's lines alone, so a line id of another transfer is refused.
            for (const Json& l : (*t)["stockInOutDetails"])
                if (l["id"] == lineId)
                    line = &l;
            if (!line)
                return refused();
            // Compares with what the line still has open. With 6.5 sent and 3 received, 3.5 passes
            // and 4 is refused; the small margin lets an exact remainder through despite rounding
            // errors.
            if (quantity > (*line)["totalNum"].get<double>() - (*line)["receiveNum"].get<double>() + 1e-9)
                return refused(overReceivedCode, "sku接收数大于总数目");
            quantities.push_back({lineId, quantity});
        }
        // Time, user name and memo may come from the request; without them the current time, the
        // demo owner and no memo are used.
        receive(*state, *t, body.value("createTime", static_cast<long long>(std::time(nullptr))),
                body.value("userName", std::string("Demo Owner")), body.value("memo", std::string()), quantities);
        return ok(Json());
    });
}

}  // namespace DemoTransfers
