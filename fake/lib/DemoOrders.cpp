/*
 * Answers the requests for paid receipts, open tickets and unusual orders, to signed-in callers.
 * Paid rows come from the ledger, while open tickets are worked out anew on each request from
 * shop, day and position, and their amounts from a hash of the id, so list and detail agree
 * without anything being stored. The function orders() makes the rows of both kinds, and the
 * detail handlers find theirs again through the shop number inside the id. Only review marks and
 * the rebates on goods lines are remembered, in one state behind a mutex.
 */
#include "DemoOrders.h"

#include "DemoKit.h"
#include "DemoLedger.h"

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace DemoOrders {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

namespace {

constexpr long long ordersDay = 86400;

// Formats in the local time zone. The text must fit the buffer with its closing zero, since
// strftime leaves the contents undefined otherwise, so patterns have to stay short.
std::string ordersFormat(long long seconds, const char* pattern)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out {};
    localtime_r(&t, &out);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &out);
    return buffer;
}

// Anything but a number under the key reads as 0, which callers take as not given: type 0 lets
// every type through, and page() raises a size of 0 to 1.
long long argOf(const Json& body, const char* key)
{
    if (!body.is_object() || !body.contains(key) || !body[key].is_number())
        return 0;
    return body[key].get<long long>();
}

// Empty text stands for a missing or unsuitable value, and the list handlers then filter nothing.
std::string textArg(const Json& body, const char* key)
{
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
}

// A page of `rows` (newest first) for pageNum/pageSize.
Json page(const Json& rows, const Json& body)
{
    const long long size = std::max(1LL, argOf(body, "pageSize"));
    const long long num = std::max(1LL, argOf(body, "pageNum"));
    Json out = Json::array();
    // Page 2 with size 3 takes the rows 3, 4 and 5, counted from 0. A page past the end comes out
    // as an empty array.
    for (long long i = (num - 1) * size; i < (long long)rows.size() && i < num * size; ++i)
        out.push_back(rows[size_t(i)]);
    return out;
}

// Picked by a remainder of 8, so there must be eight names.
const char* const goodsNames[] = {"Flat white", "Green tea", "Croissant", "Club sandwich", "Lemon cake", "Orange juice", "Bagel",
                                  "Soup of the day"};
// Picked by a remainder of 3, so there must be three names.
const char* const ordersStaff[] = {"Mia Holt", "Ravi Patel", "Lena Fischer"};

// Whole cents as the service writes an amount text ("12.50").
std::string centsText(long long cents)
{
    char text[32];
    // The cents are padded to two digits: 905 becomes "9.05". Amounts must be zero or more, as the
    // remainder of a negative one would carry a sign of its own.
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// An amount in cents as a JSON number: whole amounts as integers, as the service writes them.
Json amountOf(long long cents)
{
    // 1200 becomes 12 and 1250 becomes 12.5.
    return cents % 100 == 0 ? Json(cents / 100) : Json(double(cents) / 100.0);
}

// Draws one to three lines for an open ticket from the hash of its id. The same id gives the same
// lines on each call while the program runs, and openParts and unpaidDetail rely on that to arrive
// at the same amounts.
Json goodsLines(const std::string& ordersId)
{
    const unsigned seed = DemoKit::mix(std::hash<std::string> {}(ordersId));
    Json lines = Json::array();
    const int n = 1 + int(seed % 3);
    for (int i = 0; i < n; ++i) {
        // Mixed again for each line, so that the lines of one ticket differ in goods and quantity.
        const unsigned s = DemoKit::mix(seed + i);
        const int qty = 1 + int(s % 3);
        // The remainder that sets the price also picks the name and the ids, so a product costs
        // the same on every ticket: remainder 3 is the club sandwich at 5.50, with goods id 103
        // and SKU id 1003.
        const long long unit = 250 + 100 * (s % 8);  // cents
        Json l = Json::object();
        l["id"] = ordersId + "-L" + std::to_string(i);
        l["ordersId"] = ordersId;
        l["goodsId"] = 100 + int(s % 8);
        l["goodsName"] = goodsNames[s % 8];
        l["goodsSkuId"] = 1000 + int(s % 8);
        // An odd remainder makes a "Large" of type 2; an even one repeats the product's name as
        // type 1. A product is therefore the same kind on each ticket.
        l["goodsSkuName"] = s % 2 ? "Large" : goodsNames[s % 8];
        l["type"] = s % 2 ? 2 : 1;
        l["batchingDetailNames"] = s % 4 == 0 ? Json("Oat milk, Extra shot") : Json();
        l["totalNum"] = qty;
        l["strAmount"] = centsText(unit);
        l["amount"] = centsText(unit * qty);
        lines.push_back(l);
    }
    return lines;
}

// Reads the amount texts back into cents. Rounding matters because a double cannot hold every
// decimal exactly, and plain truncation could lose a cent.
long long linesCents(const Json& lines)
{
    long long sum = 0;
    for (const Json& l : lines)
        sum += std::llround(std::stod(l["amount"].get<std::string>()) * 100);
    return sum;
}

// A paid receipt's goods lines as the order detail lists them.
Json paidLines(const DemoLedger::Receipt& r)
{
    Json lines = Json::array();
    int n = 0;
    for (const DemoLedger::Line& line : r.lines) {
        Json l = Json::object();
        // Lines are numbered from 0 in the ledger's order, for example "P11-3-2-L0", which keeps
        // their ids unique across receipts.
        l["id"] = r.id + "-L" + std::to_string(n++);
        l["ordersId"] = r.id;
        l["goodsId"] = line.goods->id;
        l["goodsName"] = line.goods->name;
        l["goodsSkuId"] = line.sku->id;
        l["goodsSkuName"] = line.sku->name;
        // Every type other than 2 is shown as 1.
        l["type"] = line.goods->type == 2 ? 2 : 1;
        l["batchingDetailNames"] = Json();
        l["totalNum"] = line.quantity;
        l["strAmount"] = centsText(line.unitCents);
        l["amount"] = centsText(line.cents());
        lines.push_back(l);
    }
    return lines;
}

// An open ticket: its lines and a service fee of 10 % of them make the subtotal, the VAT of 10 %
// is added to it.
struct OpenParts {
    long long service = 0;
    long long subtotal = 0;
    long long tax = 0;
    long long total() const { return subtotal + tax; }
};

// Adding 5 before dividing by 10 rounds to the nearest cent. Lines of 1250 give a service fee of
// 125, a subtotal of 1375, a VAT of 138 and a total of 1513.
OpenParts openParts(const std::string& ordersId)
{
    OpenParts p;
    const long long lines = linesCents(goodsLines(ordersId));
    p.service = (lines + 5) / 10;
    p.subtotal = lines + p.service;
    p.tax = (p.subtotal + 5) / 10;
    return p;
}

// A paid receipt of the ledger as a row of the paid list (with the time it was taken under "at").
Json paidRow(const DemoLedger::Receipt& r)
{
    Json o = Json::object();
    o["ordersId"] = r.id;
    o["code"] = r.code;
    o["type"] = r.type;
    o["totalAmount"] = amountOf(r.total());
    // Receipts whose seed divides by 3 get a number from #10 to #89; the others carry null.
    o["prepareCode"] = r.seed % 3 == 0 ? Json("#" + std::to_string(10 + r.seed % 80)) : Json();
    // Some rows carry milliseconds, as older tills send them.
    o["createTime"] = r.seed % 6 == 0 ? r.at * 1000 : r.at;
    o["credit"] = Json(r.credit / 100);
    o["ordersName"] = std::string("Table ") + std::to_string(1 + r.seed % 12);
    o["tableName"] = std::to_string(1 + r.seed % 12);
    o["timeStr"] = ordersFormat(r.at, "%H:%M");
    // Stays in seconds whatever unit createTime has, so later steps compute with this field and
    // not with that one.
    o["at"] = r.at;
    return o;
}

// The orders of a shop, newest first: the paid ones from the ledger, or (`open`) the still unpaid tickets.
Json orders(long long shopId, bool open)
{
    Json out = Json::array();
    if (!open) {
        // The ledger already returns the newest first, so the rows need no sorting.
        for (const DemoLedger::Receipt& r : DemoLedger::receipts(shopId))
            out.push_back(paidRow(r));
        return out;
    }
    const long long today = DemoKit::midnight();
    const long long now = static_cast<long long>(std::time(nullptr));
    for (int d = 0; d < 3; ++d) {
        const long long dayStart = today - d * ordersDay;
        // Counting the position down within a day, and the days back from today, yields the newest
        // ticket first without a sort. unpaidDays depends on this order.
        for (int i = 3; i >= 0; --i) {
            const unsigned seed = DemoKit::mix(shopId * 100000 + d * 100 + i + 50);
            // Positions 0 to 3 start at 9:00, 11:00, 13:00 and 15:00. The seed adds less than 50
            // minutes, so tickets never change places.
            const long long at = dayStart + 9 * 3600 + i * 2 * 3600 + seed % 3000;
            // Tickets still to come today are left out, so today's list grows as the hours pass.
            if (at > now)
                continue;
            Json o = Json::object();
            // Shop, days back and position, as in "U11-0-3". The days count from today, so the
            // same id names a ticket with another date tomorrow.
            const std::string id = "U" + std::to_string(shopId) + "-" + std::to_string(d) + "-" + std::to_string(i);
            o["ordersId"] = id;
            o["code"] = ordersFormat(at, "%y%m%d") + std::to_string(shopId) + std::to_string(100 + i);
            o["type"] = 1;
            // Taken from the same calculation as the detail, so both show one total.
            const long long total = openParts(id).total();
            o["totalAmount"] = amountOf(total);
            o["prepareCode"] = seed % 3 == 0 ? Json("#" + std::to_string(10 + seed % 80)) : Json();
            o["createTime"] = seed % 6 == 0 ? at * 1000 : at;
            o["credit"] = Json(0);
            o["ordersName"] = std::string("Table ") + std::to_string(1 + seed % 12);
            o["tableName"] = std::to_string(1 + seed % 12);
            o["timeStr"] = ordersFormat(at, "%H:%M");
            o["at"] = at;
            out.push_back(o);
        }
    }
    return out;
}

// The row brings the values already put in the list's form, the receipt the amounts in cents; both
// must belong to the same receipt.
Json paidDetail(const Json& row, const DemoLedger::Receipt& r)
{
    const std::string id = r.id;
    const bool refund = r.refunded();
    const long long at = r.at;
    const Json shop = DemoKit::shopOf(r.shopId);
    Json d = Json::object();
    d["id"] = id;
    d["setAreaName"] = shop.value("setAreaName", "");
    d["shopName"] = shop.value("shopName", "");
    d["tables"] = row["tableName"];
    d["userName"] = r.staff.name;
    d["code"] = row["code"];
    d["prepareCode"] = row["prepareCode"];
    d["name"] = nullptr;
    // Only refunded or not is told here; kiosk and online orders are told apart by
    // setOrderTypeName below.
    d["type"] = refund ? 2 : 1;
    d["setOrderTypeName"] = r.type == 4 ? "Kiosk order" : r.type == 5 ? "Online order" : "普通订单";
    d["memo"] = DemoKit::mix(at) % 3 == 0 ? Json("No onions") : Json();
    d["totalAmount"] = row["totalAmount"];
    d["payStatus"] = 1;
    d["checkStatus"] = 1;
    d["memberName"] = DemoKit::mix(at) % 2 ? Json("Sam Reed") : Json();
    // Seconds from the receipt, not the row's createTime, which may be in milliseconds.
    d["createTime"] = at;
    d["totalRebateAmount"] = "0.00";
    d["credit"] = centsText(r.credit);
    d["originalAmount"] = "0.00";
    d["detailReceipts"] = paidLines(r);
    // The VAT inside the prices: 20/120 of the total.
    d["ordersDetailTaxs"] = Json::array({Json {{"id", id + "-T"}, {"ordersId", id}, {"setTaxId", 1}, {"name", "VAT"}, {"taxRate", 20},
                                               {"taxType", 1}, {"amount", amountOf((r.total() * 20 + 60) / 120)}}});
    // A charge of zero gets no entry, so a receipt without service and tip has an empty array. The
    // discounts below follow the same rule.
    Json fees = Json::array();
    if (r.service)
        fees.push_back(Json {{"id", id + "-F"}, {"type", 2}, {"name", "Service"}, {"taxRate", 10.0}, {"amount", amountOf(r.service)}});
    if (r.tip)
        fees.push_back(Json {{"id", id + "-P"}, {"type", 1}, {"name", "Tip"}, {"taxRate", 0}, {"amount", amountOf(r.tip)}});
    d["ordersFeeTypes"] = fees;
    Json discounts = Json::array();
    if (r.discount)
        discounts.push_back(Json {{"id", id + "-D"}, {"name", "Happy hour"}, {"type", 1}, {"rate", 10}, {"amount", amountOf(r.discount)}});
    d["orderDiscountList"] = discounts;
    // Cash first, handed over in whole 5.00 notes with the change given back; then the card.
    Json batches = Json::array();
    // The cash is what remains of the total after credit and card, so a receipt settled without
    // cash has no such batch.
    if (r.cash() > 0) {
        // Rounds up to the next multiple of 500: for 1230 the sum is 1729, which gives 3 notes or
        // 1500, and 270 goes back as change. An exact 1500 stays 1500.
        const long long tendered = (r.cash() + 499) / 500 * 500;
        Json cash = Json {{"id", id + "-C1"}, {"setPayTypeName", "现金"}, {"amount", amountOf(r.cash())}, {"userName", r.staff.name},
                          {"createTime", at}, {"perFee", nullptr},
                          {"ordersPayCurrencyList", Json::array({Json {{"currencyCode", "GBP"}, {"amount", amountOf(tendered)}},
                                                                 Json {{"currencyCode", "GBP"}, {"amount", amountOf(r.cash() - tendered)}}})}};
        batches.push_back(Json {{"batchNum", 1}, {"ordersPays", Json::array({cash})}});
    }
    if (r.card > 0) {
        Json card = Json {{"id", id + "-C2"}, {"setPayTypeName", "Card"}, {"amount", amountOf(r.card)}, {"userName", r.staff.name},
                          {"createTime", at + 60}, {"ordersPayCurrencyList", Json::array()}};
        // Numbered by what is there already: 2 after a cash batch, 1 when the card paid alone.
        batches.push_back(Json {{"batchNum", static_cast<int>(batches.size()) + 1}, {"ordersPays", Json::array({card})}});
    }
    d["ordersPayBatchs"] = batches;
    Json refunds = Json::array();
    // A refund covers the whole total, ten minutes after the sale, and its code is the receipt's
    // with an R in front.
    if (refund)
        refunds.push_back(Json {{"id", id + "-R"}, {"userName", r.staff.name}, {"code", "R" + row["code"].get<std::string>()},
                                {"totalAmount", row["totalAmount"]}, {"createTime", at + 600}});
    d["refundReceipts"] = refunds;
    return d;
}

// Open tickets grouped by day in the service's form: {dateStr "yyyy-MM-dd d" (0 Sunday), zorvReceiptList}.
Json unpaidDays(const Json& rows)
{
    Json days = Json::array();
    for (const Json& r : rows) {
        const long long at = r["at"];
        // The date and the weekday digit form the key, for example "2024-05-05 0" for a Sunday.
        const std::string key = ordersFormat(at, "%Y-%m-%d ") + ordersFormat(at, "%w");
        Json row = Json {{"ordersId", r["ordersId"]}, {"ordersName", r["ordersName"]}, {"amount", r["totalAmount"].get<double>()},
                         {"prepareCode", r["prepareCode"]}, {"tableName", r["tableName"]}, {"timeStr", ordersFormat(at, "%m-%d %H:%M")}};
        // Compares with the last day only, so the rows must arrive ordered by time; otherwise a
        // day would appear more than once.
        if (days.empty() || days.back()["dateStr"] != key)
            days.push_back(Json {{"dateStr", key}, {"zorvReceiptList", Json::array()}});
        days.back()["zorvReceiptList"].push_back(row);
    }
    return days;
}

// Works the lines and amounts out again from the id, which gives the figures the list showed. The
// originalAmount is the subtotal before the VAT is added.
Json unpaidDetail(const Json& row)
{
    const std::string id = row["ordersId"];
    const long long at = row["at"];
    const OpenParts parts = openParts(id);
    Json lines = goodsLines(id);
    Json d = Json::object();
    d["id"] = id;
    d["tables"] = row["tableName"];
    d["userName"] = ordersStaff[DemoKit::mix(at) % 3];
    d["code"] = row["code"];
    d["type"] = 1;
    d["memo"] = DemoKit::mix(at) % 2 ? Json("Birthday candle") : Json();
    d["totalAmount"] = amountOf(parts.total());
    d["payStatus"] = 0;
    d["createTime"] = at;
    d["originalAmount"] = centsText(parts.subtotal);
    d["detailReceipts"] = lines;
    d["ordersDetailTaxs"] = Json::array({Json {{"name", "VAT"}, {"taxRate", 10.0}, {"taxType", 2}, {"amount", amountOf(parts.tax)}}});
    d["ordersFeeTypes"] = Json::array({Json {{"name", "Service"}, {"taxRate", 10.0}, {"amount", amountOf(parts.service)}}});
    d["refundReceipts"] = Json::array();
    return d;
}

// Both maps hold only what callers have changed; an id that is absent falls back to its default.
// Handlers lock the mutex for each use.
struct OrdersState {
    std::mutex mutex;
    std::map<std::string, int> reviewed;            // ordersId -> checkedStatus
    std::map<std::string, double> rebates;          // goods line id -> rebateAmount
};

// Picks about one in nine of the shop's paid receipts by a hash of their time, so the same
// receipts are chosen on every request. It reads the review marks, so the caller must hold the
// lock.
Json exceptional(long long shopId, OrdersState& state)
{
    Json rows = Json::array();
    for (const Json& r : orders(shopId, false)) {
        const long long at = r["at"];
        if (DemoKit::mix(at) % 9 != 0)
            continue;
        const std::string id = r["ordersId"];
        Json e = Json::object();
        e["ordersId"] = id;
        e["code"] = "E" + r["code"].get<std::string>();
        e["createTime"] = at;
        e["totalAmount"] = r["totalAmount"];
        auto it = state.reviewed.find(id);
        // A stored mark wins; without one the status is 1 or 2, fixed by the receipt's time.
        e["checkedStatus"] = it != state.reviewed.end() ? it->second : (DemoKit::mix(at) % 2 ? 2 : 1);
        e["firstTime"] = at + ordersDay * (1 + long(DemoKit::mix(at) % 3));
        // firstTime lies a whole number of days after the order, so this difference is exactly 1,
        // 2 or 3.
        e["timeDiff"] = e["firstTime"].get<long long>() / ordersDay - at / ordersDay;
        e["shopName"] = shopId == 21 ? "Old Mill" : shopId == 12 ? "Market Hall" : "Harbour Street";
        e["userName"] = ordersStaff[DemoKit::mix(at) % 3];
        rows.push_back(e);
    }
    return rows;
}

// Gives null when no row has the id, and the callers turn that into a refusal.
Json findById(const Json& rows, const std::string& id)
{
    for (const Json& r : rows)
        if (r["ordersId"] == id)
            return r;
    return Json();
}

long long shopOfId(const std::string& id)
{
    // "P11-3-2": the shop follows the letter.
    try {
        // For "P11-3-2" the hyphen is at index 3, so two characters from index 1 are read: 11. An
        // empty id makes substr throw and a part without digits makes stoll throw; both end as
        // shop 0.
        return std::stoll(id.substr(1, id.find('-') - 1));
    } catch (...) {
        return 0;
    }
}

}  // namespace

// These rows still carry the helper fields such as "at", which the paid list handler removes
// before it answers.
FakeBackOffice::Json paidOrders(long long shopId)
{
    return orders(shopId, false);
}

// Each handler is wrapped in the sign-in check. Those that touch review marks or rebates share the
// state, which lives as long as they do; the others work from the request alone and take no lock.
void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn)
{
    using DemoTenant::signedInOnly;
    auto state = std::make_shared<OrdersState>();

    server.on("POST", "/m/zorvApp/paid/list", signedInOnly(signedIn, [](const Request& r) {
        const Json body = r.json();
        const long long type = argOf(body, "type");
        const std::string query = textArg(body, "queryText");
        Json rows = Json::array();
        // Each row is taken as a copy, because its helper fields are erased before it goes out.
        for (Json o : orders(argOf(body, "shopId"), false)) {
            if (type != 0 && o["type"] != type)
                continue;
            if (!query.empty() && o["code"].get<std::string>().find(query) == std::string::npos)
                continue;
            o.erase("ordersName");
            o.erase("tableName");
            o.erase("timeStr");
            o.erase("at");
            rows.push_back(o);
        }
        Json out = DemoKit::success(page(rows, body));
        // Counts all matching rows and not just those on the page, so a client can tell whether
        // more follow.
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/paid/getOne", signedInOnly(signedIn, [](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        // Searches the ledger directly, since the detail needs the receipt itself and not only its
        // row.
        for (const DemoLedger::Receipt& receipt : DemoLedger::receipts(shopOfId(id)))
            if (receipt.id == id)
                return DemoKit::ok(paidDetail(paidRow(receipt), receipt));
        return DemoKit::refused(20067, "订单不存在");
    }));

    server.on("POST", "/m/zorvApp/receipt/unpaid", signedInOnly(signedIn, [](const Request& r) {
        const Json body = r.json();
        const std::string query = textArg(body, "queryText");
        Json rows = Json::array();
        for (const Json& o : orders(argOf(body, "shopId"), true))
            if (query.empty() || o["ordersName"].get<std::string>().find(query) != std::string::npos)
                rows.push_back(o);
        // Pages are cut by tickets before the grouping, so one day can be spread over two pages.
        Json out = DemoKit::success(unpaidDays(page(rows, body)));
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/receipt/getOne", signedInOnly(signedIn, [](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        // The tickets are worked out again for the lookup, so an id is found only while its ticket
        // is within the three days listed and already begun.
        const Json row = findById(orders(shopOfId(id), true), id);
        if (row.is_null())
            return DemoKit::refused(20067, "订单不存在");
        return DemoKit::ok(unpaidDetail(row));
    }));
    server.on("GET", "/m/zorvApp/receipt/getGoods", signedInOnly(signedIn, [state](const Request& r) {
        // The answer is the same for every line apart from the id and the rebate, which is the one
        // last saved by updateGoods.
        const std::string id = r.params.count("id") ? r.params.at("id") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        Json g = Json::object();
        g["orderDetailId"] = id;
        g["skuName"] = "Large";
        g["skuPrice"] = 10.0;
        g["batchingCarList"] = Json::array({Json {{"batchingName", "Milk"}, {"detailCarList", Json::array({Json {{"detailName", "Oat milk"}, {"price", 0.5}}})}}});
        g["number"] = 2.0;
        g["memo"] = "Less sugar";
        // Asks for the key first, because operator[] alone would add an entry for each line that
        // is merely looked at.
        g["rebateAmount"] = state->rebates.count(id) ? state->rebates[id] : 0.0;
        g["rebatePerAmount"] = 0.0;
        g["bottomPrice"] = 7.5;
        g["type"] = 2;
        return DemoKit::ok(g);
    }));
    server.on("POST", "/m/zorvApp/receipt/updateGoods", signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(state->mutex);
        // A body without a text id or a numeric rebate stores nothing, and the answer is the same.
        if (body.is_object() && body.contains("orderDetailId") && body["orderDetailId"].is_string() && body.contains("rebateAmount")
            && body["rebateAmount"].is_number())
            state->rebates[body["orderDetailId"].get<std::string>()] = body["rebateAmount"].get<double>();
        return DemoKit::ok(Json());
    }));

    server.on("POST", "/m/zorvApp/exception/list", signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        // Held while the rows are built, as exceptional() reads the review marks.
        std::lock_guard<std::mutex> lock(state->mutex);
        const Json rows = exceptional(argOf(body, "shopId"), *state);
        Json out = DemoKit::success(page(rows, body));
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/unusual/getOne", signedInOnly(signedIn, [state](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        // Built by the same function as the list, so status and times match it.
        const Json row = findById(exceptional(shopOfId(id), *state), id);
        if (row.is_null())
            return DemoKit::refused(20067, "订单不存在");
        return DemoKit::ok(row);
    }));
    server.on("GET", "/m/zorvApp/unusual/checkOrders", signedInOnly(signedIn, [state](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        // Replaces the default status in exceptional(), so list and detail show 1 from the next
        // request on. Marking an order twice changes nothing more.
        state->reviewed[id] = 1;
        return DemoKit::ok(Json());
    }));
}

}  // namespace DemoOrders
