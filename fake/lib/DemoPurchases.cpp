/*
 * Serves purchase orders, their deliveries and their returns from memory. Each order holds its
 * goods lines and a list of records, one per delivery or return; adding a record updates the
 * lines, from which the order's sums and status are worked out again. Each record is then booked,
 * which passes the movement on to the shop's stock and, for a delivery, to the goods receipts.
 * Seeding goes through the same steps as live requests, so the invented history also shows up in
 * those other families. The handlers share one state behind one mutex, and the stock figures
 * handler wraps the one already registered for its path.
 */
#include "DemoPurchases.h"

#include "DemoInventory.h"
#include "DemoKit.h"
#include "DemoStock.h"
#include "DemoSuppliers.h"
#include "DemoTenant.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoPurchases {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::lower;
using DemoKit::ok;
using DemoKit::refused;
using DemoKit::round2;
using DemoKit::shopOf;

namespace {

// Shared by the handlers through a shared pointer. Whoever reads or changes orders or takes a
// number from a counter must hold the mutex, except during seeding, when no handler is registered
// yet.
struct PurchasesState {
    std::mutex mutex;
    std::vector<Json> orders;  // oldest first; each holds its detailList and reList
    long long nextOrderId = 1;
    // Order lines and record lines draw from the same counter, so an id never stands for both.
    long long nextLineId = 1;
    // Record ids run across all orders, which lets a receipt be found by its id alone. They start
    // at 1, leaving 0 free to mean no parent.
    long long nextRecordId = 1;
    int nextOrderCode = 1;
    // Receipts and returns share this counter, so their numbers interleave and only the prefix
    // tells them apart.
    int nextRecordCode = 1;
};

// Accepts a JSON number or a number sent as text. Anything else, including text that does not
// parse, gives 0, which the handlers then refuse when it is a quantity. Text such as "2.5" gives
// 2.5.
double number(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        try {
            return std::stod(value.get<std::string>());
        } catch (...) {
        }
    }
    return 0;
}

// Sets receiveNum, returnNum and the status of an order from its lines.
void settle(Json& order)
{
    double ordered = 0;
    double received = 0;
    double returned = 0;
    for (const Json& line : order["detailList"]) {
        ordered += line["totalNum"].get<double>();
        received += line["receiveNum"].get<double>();
        returned += line["returnNum"].get<double>();
    }
    order["receiveNum"] = round2(received);
    order["returnNum"] = round2(returned);
    // A cancelled order stays cancelled even when a return is recorded against it. Its sums above
    // are still brought up to date.
    if (order["status"] == 4)
        return;
    // Only received goods count here, so sending some back does not reopen a completed order. With
    // 12.5 ordered, 0 received gives 1, 6 received gives 2 and 12.5 received gives 3. The tiny
    // margin absorbs floating point error in the sums.
    order["status"] = received <= 0 ? 1 : (received + 1e-9 >= ordered ? 3 : 2);
}

// The pointer leads into the state's vector, so it holds only under the lock and until another
// order is appended.
Json* findOrder(PurchasesState& state, long long id)
{
    for (Json& o : state.orders)
        if (o["id"] == id)
            return &o;
    return nullptr;
}

Json* findLine(Json& order, long long lineId)
{
    for (Json& line : order["detailList"])
        if (line["id"] == lineId)
            return &line;
    return nullptr;
}

// A receipt (type 1) of the given quantities per order line, or a return (type 2) against the
// receipt `parent` with the given quantities per order line.
Json& addRecord(PurchasesState& state, Json& order, int type, long long createTime, const std::string& memo,
                const std::vector<std::pair<long long, double>>& quantities, const std::string& userName,
                long long parent = 0)
{
    // A quantity for an unknown line, or one that is not positive, is skipped without notice. The
    // live handler refuses such input beforehand.
    Json lines = Json::array();
    for (const auto& [lineId, quantity] : quantities) {
        Json* line = findLine(order, lineId);
        if (!line || quantity <= 0)
            continue;
        const double cost = (*line)["cost"].get<double>();
        Json entry = Json::object();
        entry["id"] = state.nextLineId++;
        // Links the record line to its order line. Returns use this link below to find the
        // matching line of the receipt they belong to.
        entry["stockPurchaseDetailId"] = lineId;
        entry["goodsId"] = (*line)["goodsId"];
        entry["goodsName"] = (*line)["goodsName"];
        entry["goodsSkuId"] = (*line)["goodsSkuId"];
        entry["goodsSkuName"] = (*line)["goodsSkuName"];
        entry["sku"] = (*line)["sku"];
        entry["unit"] = (*line)["unit"];
        entry["type"] = (*line)["type"];
        entry["cost"] = cost;
        entry["num"] = round2(quantity);
        // Only receipt lines carry a received figure. On a return the quantity is in num, which is
        // also what the booking reads for both types.
        entry["receiveNum"] = type == 1 ? round2(quantity) : 0.0;
        entry["returnNum"] = 0.0;
        entry["totalAmount"] = round2(quantity * cost);
        lines.push_back(std::move(entry));
        // The running figures live on the order line, and they decide how much may still be
        // delivered or sent back.
        if (type == 1)
            (*line)["receiveNum"] = round2((*line)["receiveNum"].get<double>() + quantity);
        else
            (*line)["returnNum"] = round2((*line)["returnNum"].get<double>() + quantity);
    }
    // A return is also noted on the lines of the receipt it refers to, so that receipt can show
    // how much of it has gone back. Record ids start at 1, so a parent of 0 touches no receipt.
    if (type == 2) {
        for (Json& record : order["reList"]) {
            if (record["id"] != parent)
                continue;
            for (Json& line : record["stockPurchaseReDetailDtos"])
                for (const auto& [lineId, quantity] : quantities)
                    if (line["stockPurchaseDetailId"] == lineId)
                        line["returnNum"] = round2(line["returnNum"].get<double>() + quantity);
        }
    }
    Json record = Json::object();
    record["id"] = state.nextRecordId++;
    record["code"] = DemoKit::documentCode(type == 1 ? "SH" : "TH", state.nextRecordCode++);
    record["type"] = type;
    record["parentId"] = parent ? Json(parent) : Json();
    record["createTime"] = createTime;
    record["userName"] = userName;
    record["memo"] = memo;
    record["stockPurchaseReDetailDtos"] = std::move(lines);
    order["reList"].push_back(std::move(record));
    // Must follow the changes to the lines, because the status and the sums are derived from them.
    settle(order);
    // The reference points into the order's record list. Use it before another record is added to
    // the same order, since that may move the records.
    return order["reList"].back();
}

// What a delivery or a return does to the shop's stock: a delivery takes the goods in and is
// listed with the goods receipts under its own number; a return sends them back out.
void book(FakeBackOffice& server, const Json& order, const Json& record)
{
    const long long shopId = order["shopId"].get<long long>();
    // A return only lowers the ledger by each line's num and makes no goods receipt entry. A
    // return of 3 adds -3.
    if (record["type"] == 2) {
        const auto stock = DemoStock::ledger(server);
        for (const Json& line : record["stockPurchaseReDetailDtos"])
            stock->add(shopId, line["goodsSkuId"].get<long long>(), -line["num"].get<double>());
        return;
    }
    DemoInventory::Receipt receipt;
    receipt.shopId = shopId;
    receipt.code = record["code"].get<std::string>();
    receipt.createTime = record["createTime"].get<long long>();
    receipt.memo = record["memo"].get<std::string>();
    receipt.userName = record["userName"].get<std::string>();
    for (const Json& line : record["stockPurchaseReDetailDtos"])
        receipt.lines.push_back({line["goodsSkuId"].get<long long>(), line["num"].get<double>(), line["cost"].get<double>()});
    DemoInventory::addReceipt(server, receipt);
}

// Builds an order with status 1 and nothing received, but does not store it. It takes ids and a
// code from the state, so the lock is needed once handlers are running. The SKU pointers are read
// only during the call, and one order line is made per entry in the same order, which the saving
// handler relies on.
Json makeOrder(PurchasesState& state, const Json& shop, const Json& supplier, long long fackTime, long long planTime,
               const std::string& memo, const std::vector<std::pair<const Json*, double>>& lines)
{
    Json details = Json::array();
    double amount = 0;
    double total = 0;
    for (const auto& [sku, quantity] : lines) {
        // The catalogue price serves as the purchase cost. Seeded orders keep it, while a saved
        // order has it replaced afterwards.
        const double cost = (*sku)["price"].get<double>();
        Json line = Json::object();
        line["id"] = state.nextLineId++;
        line["goodsId"] = (*sku)["goodsId"];
        line["goodsName"] = (*sku)["goodsName"];
        line["goodsSkuId"] = (*sku)["goodsSkuId"];
        line["goodsSkuName"] = (*sku)["goodsSkuName"];
        line["sku"] = (*sku)["goodsSkuSku"];
        line["unit"] = (*sku)["unit"];
        line["type"] = (*sku)["type"];
        line["cost"] = cost;
        line["totalNum"] = quantity;
        line["totalAmount"] = round2(cost * quantity);
        line["receiveNum"] = 0.0;
        line["returnNum"] = 0.0;
        amount += cost * quantity;
        total += quantity;
        details.push_back(std::move(line));
    }
    Json order = Json::object();
    order["id"] = state.nextOrderId++;
    order["code"] = DemoKit::documentCode("PO", state.nextOrderCode++);
    order["sysTenantId"] = DemoTenant::tenantId;
    order["shopId"] = shop["shopId"];
    order["shopName"] = shop["shopName"];
    order["setAreaId"] = shop["setAreaId"];
    order["setAreaName"] = shop["setAreaName"];
    order["supplierId"] = supplier["id"];
    order["supplierName"] = supplier["name"];
    order["fackTime"] = fackTime;
    order["planTime"] = planTime;
    order["userId"] = DemoTenant::ownerId;
    order["userDutyId"] = DemoTenant::ownerId;
    order["userName"] = "Demo Owner";
    order["memo"] = memo;
    order["status"] = 1;
    order["totalNum"] = round2(total);
    order["totalAmount"] = round2(amount);
    order["receiveNum"] = 0.0;
    order["returnNum"] = 0.0;
    order["detailList"] = std::move(details);
    order["reList"] = Json::array();
    return order;
}

// Picks SKUs, suppliers, quantities and memos by fixed arithmetic, so a restart gives the same
// orders relative to today. Deliveries and returns are booked on the way, so this changes stock
// and goods receipts as well as the orders.
void purchasesSeed(PurchasesState& state, FakeBackOffice& server)
{
    const Json skus = DemoInventory::skuLines();
    const std::vector<Json> suppliers = DemoSuppliers::seed();
    const char* memos[] = {"Weekly order", "", "Call before delivery", "Urgent: weekend menu", "", "Back door, before 9"};
    const std::vector<std::pair<long long, int>> shops = {{11, 64}, {12, 24}, {21, 12}};
    for (const auto& [shopId, count] : shops) {
        const Json shop = shopOf(shopId);
        // Counts down so that a shop's older orders are stored first and get lower ids. For shop
        // 11 the first one has k = 63 and lies 63 * 2 + 2 = 128 days back.
        for (int k = count - 1; k >= 0; --k) {
            const int daysAgo = k * 2 + int(shopId % 3);  // two days apart, the newest today or so
            // Local midnights, as the editor sends a picked day.
            const long long fackTime = DemoKit::midnight(daysAgo);
            // The planned day is two to five days after the order day. For the newest orders the
            // argument drops below zero, which puts the plan in the future.
            const long long planTime = DemoKit::midnight(daysAgo - 2 - k % 4);
            // Older orders have arrived: all, part, or part and then some sent back; a few were cancelled.
            const int fate = k < 3 ? 0 : k % 5;
            const bool delivered = fate >= 1 && fate <= 3;
            std::vector<std::pair<const Json*, double>> lines;
            for (int n = 0; n < 2 + (k + int(shopId)) % 3; ++n) {
                // The same SKU can come up twice within an order, so the test below keeps only its
                // first occurrence.
                const Json& sku = skus[size_t((k * 7 + n * 5 + shopId) % skus.size())];
                // A SKU no shop has a stock record of yet can be on order but has never been delivered.
                if ((!delivered || DemoStock::recordedAtStart(shopId, sku["goodsSkuId"].get<long long>()))
                    && std::none_of(lines.begin(), lines.end(), [&sku](const auto& l) { return (*l.first)["goodsSkuId"] == sku["goodsSkuId"]; }))
                    lines.push_back({&sku, double(4 + (k + n * 3) % 9) * (n == 1 ? 2.5 : 1.0)});
            }
            const Json& supplier = suppliers[size_t((k * 5 + shopId) % suppliers.size())];
            state.orders.push_back(makeOrder(state, shop, supplier, fackTime, planTime, memos[(k + shopId) % 6], lines));
            Json& order = state.orders.back();
            // Ten in the morning, one to three days after the order day.
            const long long receivedAt = fackTime + (k % 3 + 1) * 86400LL + 10 * 3600LL;
            std::vector<std::pair<long long, double>> all;
            std::vector<std::pair<long long, double>> half;
            for (const Json& line : order["detailList"]) {
                all.push_back({line["id"].get<long long>(), line["totalNum"].get<double>()});
                // Rounded down to whole units, so 12.5 becomes 6. Since quantities start at 4, a
                // half is at least 2 and always below the ordered number, which leaves the order
                // partly received.
                half.push_back({line["id"].get<long long>(), std::floor(line["totalNum"].get<double>() / 2)});
            }
            if (fate == 1 || fate == 3) {
                // The record is added first, as an argument, and the reference to it is then
                // booked before anything else is appended.
                book(server, order, addRecord(state, order, 1, receivedAt, "Checked at the door", all, "Demo Owner"));
            } else if (fate == 2) {
                // Half of each line arrives, so the order ends with status 2 and still has goods
                // on the way.
                book(server, order, addRecord(state, order, 1, receivedAt, "", half, "Demo Owner"));
            } else if (fate == 4 && k % 2 == 0) {
                order["status"] = 4;
            }
            if (fate == 3) {
                // The receipt just added is the last record, and its id has to be read before the
                // return is appended behind it.
                const long long receipt = order["reList"].back()["id"].get<long long>();
                // One unit of the first line goes back an hour after the delivery. The order stays
                // completed, because returns do not lower the received number.
                std::vector<std::pair<long long, double>> back = {{all.front().first, 1.0}};
                book(server, order, addRecord(state, order, 2, receivedAt + 3600, "Damaged in transport", back, "Demo Owner", receipt));
            }
        }
    }
}

// What the shop's open orders (placed or partly received) still await of the SKU: ordered less
// received on each of their lines. Cancelled and completed orders await nothing.
double awaited(const PurchasesState& state, long long shopId, long long goodsSkuId)
{
    double sum = 0;
    for (const Json& order : state.orders) {
        if (order["shopId"] != shopId || (order["status"] != 1 && order["status"] != 2))
            continue;
        for (const Json& line : order["detailList"])
            if (line["goodsSkuId"] == goodsSkuId)
                sum += std::max(0.0, line["totalNum"].get<double>() - line["receiveNum"].get<double>());
    }
    return round2(sum);
}

}  // namespace

void install(FakeBackOffice& server)
{
    // Seeding comes before the handlers are registered, so no request can see a half-filled state.
    auto state = std::make_shared<PurchasesState>();
    purchasesSeed(*state, server);

    // The purchase editor's stock figures (answered by the goods receipts' family) carry what is
    // on the way to the shop as "onWay".
    const char* const skuDetailPath = "/m/app/stockPurchase/skuDetail";
    // The script is fetched while the arguments are evaluated, before this handler is registered
    // for the same path. The goods receipts' family must therefore be installed earlier, or there
    // is nothing to wrap and each request is refused.
    server.on("POST", skuDetailPath, [state, stockOnly = server.script("POST", skuDetailPath)](const Request& r) {
        if (!stockOnly)
            return refused();
        FakeBackOffice::Response answer = stockOnly(r);
        // Parsing without exceptions yields a discarded value for a bad body, which is not an
        // object. The check below then hands the wrapped answer back unchanged, as it does for a
        // refusal.
        Json envelope = Json::parse(answer.body, nullptr, false);
        const Json body = r.json();
        if (!envelope.is_object() || envelope.value("code", 0) != 200 || !envelope["data"].is_array() || !body.is_object())
            return answer;
        const long long shopId = body.value("shopId", -1LL);
        // Taken only after the wrapped handler has answered, so that call runs without this lock.
        std::lock_guard<std::mutex> lock(state->mutex);
        for (Json& entry : envelope["data"])
            entry["onWay"] = awaited(*state, shopId, entry["goodsSkuId"].get<long long>());
        return ok(envelope["data"]);
    });

    server.on("POST", "/m/app/stockPurchase/list", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused(500, "参数错误");
        const DemoKit::Paging paging = DemoKit::paging(body, 50, 1000);
        const std::string search = lower(body.value("search", std::string()));
        const std::vector<long long> shops = DemoKit::idList(body, "shopIds");
        const std::vector<long long> statuses = DemoKit::idList(body, "status");
        std::lock_guard<std::mutex> lock(state->mutex);
        std::vector<const Json*> matching;
        for (auto it = state->orders.rbegin(); it != state->orders.rend(); ++it) {
            const Json& o = *it;
            // An empty shop list matches no order, whereas an empty status list or search text
            // sets no limit.
            if (std::find(shops.begin(), shops.end(), o["shopId"].get<long long>()) == shops.end())
                continue;
            if (!statuses.empty() && std::find(statuses.begin(), statuses.end(), o["status"].get<long long>()) == statuses.end())
                continue;
            // The text may occur anywhere in the order code or the supplier name, regardless of
            // case, as both sides are lowered.
            if (!search.empty() && lower(o["code"].get<std::string>()).find(search) == std::string::npos
                && lower(o["supplierName"].get<std::string>()).find(search) == std::string::npos)
                continue;
            matching.push_back(&o);
        }
        // The entries point into the stored orders, so the page is built while the lock is held.
        // Lines and records are left out here and come with the single order.
        return ok(DemoKit::page(matching, paging, DemoKit::without({"detailList", "reList"})));
    });

    server.on("GET", "/m/app/stockPurchase/getOne", [state](const Request& r) {
        std::lock_guard<std::mutex> lock(state->mutex);
        const Json* order = findOrder(*state, r.intParam("id", -1));
        return order ? ok(*order) : DemoKit::notFound();
    });

    server.on("POST", "/m/app/stockPurchase/cancel", [state](const Request& r) {
        std::lock_guard<std::mutex> lock(state->mutex);
        Json* order = findOrder(*state, r.intParam("purchaseId", -1));
        if (!order)
            return DemoKit::notFound();
        // Open and partly received orders can be cancelled. What has already arrived stays
        // recorded, and the rest no longer counts as on the way.
        if ((*order)["status"] == 3 || (*order)["status"] == 4)
            return refused(1006, "采购单已被取消或者完成");
        (*order)["status"] = 4;
        return ok();
    });

    server.on("GET", "/m/app/stockPurchase/listRec", [state](const Request& r) {
        std::lock_guard<std::mutex> lock(state->mutex);
        const Json* order = findOrder(*state, r.intParam("purchaseId", -1));
        if (!order)
            return DemoKit::notFound();
        Json list = Json::array();
        // Gives every order line, including those already received in full; the client can work
        // out what is left from the ordered and received numbers.
        for (const Json& line : (*order)["detailList"]) {
            Json entry = Json::object();
            for (const char* key : {"goodsId", "goodsName", "goodsSkuId", "type", "unit", "goodsSkuName", "sku", "cost",
                                    "totalNum", "receiveNum"})
                entry[key] = line[key];
            // The line's own id goes out under this name and comes back as purchaseDetailId when a
            // delivery or return is saved.
            entry["stockPurchaseDetailId"] = line["id"];
            list.push_back(std::move(entry));
        }
        return ok(list);
    });

    server.on("GET", "/m/app/stockPurchase/listRer", [state](const Request& r) {
        const long long recordId = r.intParam("stockPurchaseReId", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& order : state->orders)
            for (const Json& record : order["reList"])
                if (record["id"] == recordId && record["type"] == 1) {
                    Json list = Json::array();
                    for (const Json& line : record["stockPurchaseReDetailDtos"]) {
                        Json entry = Json::object();
                        // These come from the receipt's lines and not the order's, so both figures
                        // concern this one delivery: what it brought and what has gone back from
                        // it.
                        for (const char* key : {"goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "unit", "cost",
                                                "receiveNum", "returnNum", "stockPurchaseDetailId"})
                            entry[key] = line[key];
                        list.push_back(std::move(entry));
                    }
                    return ok(list);
                }
        return DemoKit::notFound();
    });

    server.on("POST", "/m/app/stockPurchase/addRe", [state, service = &server](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("detailList") || !body["detailList"].is_array() || body["detailList"].empty())
            return refused();
        const long long type = body.value("type", 0LL);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json* order = findOrder(*state, body.value("purchaseId", -1LL));
        // A completed or cancelled order takes no more deliveries, but returns stay possible
        // because goods may already have arrived.
        if (!order || (type != 1 && type != 2))
            return refused();
        if (type == 1 && ((*order)["status"] == 3 || (*order)["status"] == 4))
            return refused(1006, "采购单已被取消或者完成");
        // Quantities are collected and checked first because adding the record changes the order
        // at once. A single bad line refuses the request before anything is touched.
        std::vector<std::pair<long long, double>> quantities;
        for (const Json& line : body["detailList"]) {
            if (!line.is_object() || !line.contains("purchaseDetailId") || !line["purchaseDetailId"].is_number_integer())
                return refused();
            const Json* orderLine = findLine(*order, line["purchaseDetailId"].get<long long>());
            const double quantity = number(line.value("num", Json()));
            if (!orderLine || quantity <= 0)
                return refused();
            // A delivery may bring what is still missing, a return may take what has arrived and
            // not yet gone back. With 10 ordered, 6 received and 1 returned, up to 4 can be
            // delivered or 5 sent back.
            const double room = type == 1 ? (*orderLine)["totalNum"].get<double>() - (*orderLine)["receiveNum"].get<double>()
                                          : (*orderLine)["receiveNum"].get<double>() - (*orderLine)["returnNum"].get<double>();
            if (quantity > room + 1e-9)
                return refused(1007, "sku接收数大于总数目");
            quantities.push_back({line["purchaseDetailId"].get<long long>(), quantity});
        }
        const std::string user = body.contains("userName") && body["userName"].is_string() ? body["userName"].get<std::string>() : "";
        // The parent receipt matters only for a return. A missing or non-integer one becomes 0,
        // which is stored as null.
        const long long parent = type == 2 && body.contains("parentId") && body["parentId"].is_number_integer()
            ? body["parentId"].get<long long>() : 0;
        // Runs under the lock, as the booking reads the order and the new record by reference.
        book(*service, *order, addRecord(*state, *order, int(type), static_cast<long long>(std::time(nullptr)),
                                         body.value("memo", std::string()), quantities, user, parent));
        return ok();
    });

    server.on("POST", "/m/app/stockPurchase/add", [state, service = &server](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("detailList") || !body["detailList"].is_array() || body["detailList"].empty())
            return refused();
        const Json shop = shopOf(body.value("shopId", -1LL));
        if (shop.empty())
            return refused();
        // The lines below hold pointers into this array, so it must outlive the building of the
        // order.
        const Json skus = DemoInventory::skuLines(*service);
        std::vector<std::pair<const Json*, double>> lines;
        // Kept in step with the lines: index i in both lists belongs to the i-th order line.
        std::vector<double> costs;
        std::vector<Json> amounts;  // each line's amount as sent, when it sent one
        for (const Json& line : body["detailList"]) {
            if (!line.is_object() || !line.contains("goodsSkuId") || !line["goodsSkuId"].is_number_integer())
                return refused();
            const Json* sku = nullptr;
            for (const Json& s : skus)
                if (s["goodsSkuId"] == line["goodsSkuId"])
                    sku = &s;
            const double quantity = number(line.value("totalNum", Json()));
            if (!sku || quantity <= 0)
                return refused();
            lines.push_back({sku, quantity});
            costs.push_back(number(line.value("cost", Json())));
            amounts.push_back(line.value("totalAmount", Json()));
        }
        // The supplier is taken as sent and not looked up, in the shape the order builder reads.
        const Json supplier = Json {{"id", body.value("supplierId", 0LL)}, {"name", body.value("supplierName", std::string())}};
        std::lock_guard<std::mutex> lock(state->mutex);
        Json order = makeOrder(*state, shop, supplier, body.value("fackTime", 0LL), body.value("planTime", 0LL),
                               body.value("memo", std::string()), lines);
        // The typed prices stand, not the catalogue's; the service keeps the line amounts the
        // client worked out (and works one out for a line that sent none).
        double amount = 0;
        for (size_t i = 0; i < costs.size(); ++i) {
            Json& line = order["detailList"][i];
            line["cost"] = costs[i];
            const bool sent = amounts[i].is_number() || amounts[i].is_string();
            // An amount sent as text counts too. With a cost of 2.5 and a quantity of 3, a line
            // that sent none gets 7.5, while one that sent 7 keeps 7.
            line["totalAmount"] = sent ? number(amounts[i]) : round2(costs[i] * line["totalNum"].get<double>());
            amount += line["totalAmount"].get<double>();
        }
        const Json total = body.value("totalAmount", Json());
        // A total sent with the order wins over the sum of its lines, so the two may differ.
        order["totalAmount"] = total.is_number() || total.is_string() ? number(total) : round2(amount);
        order["userName"] = body.value("userName", std::string("Demo Owner"));
        // Placing an order books nothing. Stock changes only when a delivery or return is
        // recorded, but the goods count as on the way from now on.
        state->orders.push_back(std::move(order));
        return ok();
    });
}

}  // namespace DemoPurchases
