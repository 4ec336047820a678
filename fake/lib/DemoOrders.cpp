#include "DemoOrders.h"

#include "DemoKit.h"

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

constexpr int ordersHistoryDays = 21;
constexpr long long ordersDay = 86400;

unsigned ordersMix(unsigned long long x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<unsigned>(x);
}

long long startOfToday()
{
    std::time_t now = std::time(nullptr);
    std::tm t {};
    localtime_r(&now, &t);
    t.tm_hour = 0;
    t.tm_min = 0;
    t.tm_sec = 0;
    return static_cast<long long>(std::mktime(&t));
}

std::string ordersFormat(long long seconds, const char* pattern)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out {};
    localtime_r(&t, &out);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &out);
    return buffer;
}

long long argOf(const Json& body, const char* key)
{
    if (!body.is_object() || !body.contains(key) || !body[key].is_number())
        return 0;
    return body[key].get<long long>();
}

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
    for (long long i = (num - 1) * size; i < (long long)rows.size() && i < num * size; ++i)
        out.push_back(rows[size_t(i)]);
    return out;
}

const char* const goodsNames[] = {"Flat white", "Green tea", "Croissant", "Club sandwich", "Lemon cake", "Orange juice", "Bagel",
                                  "Soup of the day"};
const char* const ordersStaff[] = {"Mia Holt", "Ravi Patel", "Lena Fischer"};

// Whole cents as the service writes an amount text ("12.50").
std::string centsText(long long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// An amount in cents as a JSON number: whole amounts as integers, as the service writes them.
Json amountOf(long long cents)
{
    return cents % 100 == 0 ? Json(cents / 100) : Json(double(cents) / 100.0);
}

Json goodsLines(const std::string& ordersId)
{
    const unsigned seed = ordersMix(std::hash<std::string> {}(ordersId));
    Json lines = Json::array();
    const int n = 1 + int(seed % 3);
    for (int i = 0; i < n; ++i) {
        const unsigned s = ordersMix(seed + i);
        const int qty = 1 + int(s % 3);
        const long long unit = 250 + 100 * (s % 8);  // cents
        Json l = Json::object();
        l["id"] = ordersId + "-L" + std::to_string(i);
        l["ordersId"] = ordersId;
        l["goodsId"] = 100 + int(s % 8);
        l["goodsName"] = goodsNames[s % 8];
        l["goodsSkuId"] = 1000 + int(s % 8);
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

long long linesCents(const Json& lines)
{
    long long sum = 0;
    for (const Json& l : lines)
        sum += std::llround(std::stod(l["amount"].get<std::string>()) * 100);
    return sum;
}

// What a paid receipt is made of, in cents: its goods lines, a service fee, a discount and a tip
// (the last three on some receipts only). The total is what they add up to; the VAT is inside
// the prices, so it is shown but not added.
struct PaidParts {
    long long goods = 0;
    long long service = 0;
    long long discount = 0;
    long long tip = 0;
    long long total() const { return goods + service - discount + tip; }
};

PaidParts paidParts(const std::string& ordersId, long long at)
{
    PaidParts p;
    p.goods = linesCents(goodsLines(ordersId));
    p.service = ordersMix(at) % 2 ? 150 : 0;
    p.tip = ordersMix(at) % 3 == 1 ? 200 : 0;
    p.discount = ordersMix(at) % 4 == 1 ? (p.goods + 5) / 10 : 0;  // 10 % off the goods
    return p;
}

// An open ticket: its lines and service fee make the subtotal, the VAT of 10 % is added to it.
struct OpenParts {
    long long subtotal = 0;
    long long tax = 0;
    long long total() const { return subtotal + tax; }
};

OpenParts openParts(const std::string& ordersId)
{
    OpenParts p;
    p.subtotal = linesCents(goodsLines(ordersId)) + 150;
    p.tax = (p.subtotal + 5) / 10;
    return p;
}

// The orders of a shop, newest first; `open` selects the still unpaid tickets.
Json orders(long long shopId, bool open)
{
    const long long today = startOfToday();
    const long long now = static_cast<long long>(std::time(nullptr));
    Json out = Json::array();
    for (int d = 0; d <= ordersHistoryDays; ++d) {
        const long long dayStart = today - d * ordersDay;
        const int count = open ? (d < 3 ? 4 : 0) : 5 + int(ordersMix(shopId * 1000 + d) % 4);
        for (int i = count - 1; i >= 0; --i) {
            const unsigned seed = ordersMix(shopId * 100000 + d * 100 + i + (open ? 50 : 0));
            const long long at = dayStart + 9 * 3600 + i * 2 * 3600 + seed % 3000;
            if (at > now)
                continue;
            Json o = Json::object();
            const std::string id = (open ? "U" : "P") + std::to_string(shopId) + "-" + std::to_string(d) + "-" + std::to_string(i);
            o["ordersId"] = id;
            o["code"] = ordersFormat(at, "%y%m%d") + std::to_string(shopId) + std::to_string(100 + i);
            // Every third paid order of a day is on credit, so any three rows in a row hold one and
            // the first screen of the demo shows one whatever the hour.
            const int type = open ? 1
                : i % 3 == 0 ? 3
                : (seed % 11 == 0 ? 2 : seed % 13 == 0 ? 3 : seed % 7 == 0 ? 4 : seed % 5 == 0 ? 5 : 1);
            o["type"] = type;
            const long long total = open ? openParts(id).total() : paidParts(id, at).total();
            o["totalAmount"] = amountOf(total);
            o["prepareCode"] = seed % 3 == 0 ? Json("#" + std::to_string(10 + seed % 80)) : Json();
            // Some rows carry milliseconds, as older tills send them.
            o["createTime"] = seed % 6 == 0 ? at * 1000 : at;
            o["credit"] = type == 3 ? Json(total / 200) : Json(0);
            o["ordersName"] = std::string("Table ") + std::to_string(1 + seed % 12);
            o["tableName"] = std::to_string(1 + seed % 12);
            o["timeStr"] = ordersFormat(at, "%H:%M");
            o["at"] = at;
            out.push_back(o);
        }
    }
    return out;
}

Json paidDetail(const Json& row)
{
    const std::string id = row["ordersId"];
    const bool refund = row["type"] == 2;
    const long long at = row["at"];
    Json d = Json::object();
    d["id"] = id;
    d["setAreaName"] = "City centre";
    d["shopName"] = "Harbour Street";
    d["tables"] = "4";
    d["userName"] = ordersStaff[ordersMix(at) % 3];
    d["code"] = row["code"];
    d["prepareCode"] = row["prepareCode"];
    d["name"] = nullptr;
    d["type"] = refund ? 2 : 1;
    const int type = row["type"];
    d["setOrderTypeName"] = type == 4 ? "Kiosk order" : type == 5 ? "Online order" : "普通订单";
    d["memo"] = ordersMix(at) % 3 == 0 ? Json("No onions") : Json();
    d["totalAmount"] = row["totalAmount"];
    d["payStatus"] = 1;
    d["checkStatus"] = 1;
    d["memberName"] = ordersMix(at) % 2 ? Json("Sam Reed") : Json();
    d["createTime"] = at;
    d["totalRebateAmount"] = "0.00";
    char credit[32];
    std::snprintf(credit, sizeof credit, "%.2f", row["credit"].get<double>());
    d["credit"] = credit;
    d["originalAmount"] = "0.00";
    const PaidParts parts = paidParts(id, at);
    d["detailReceipts"] = goodsLines(id);
    // The VAT inside the prices: 20/120 of the total.
    d["ordersDetailTaxs"] = Json::array({Json {{"id", id + "-T"}, {"ordersId", id}, {"setTaxId", 1}, {"name", "VAT"}, {"taxRate", 20},
                                               {"taxType", 1}, {"amount", amountOf((parts.total() * 20 + 60) / 120)}}});
    Json fees = Json::array();
    if (parts.service)
        fees.push_back(Json {{"id", id + "-F"}, {"type", 2}, {"name", "Service"}, {"taxRate", 10.0}, {"amount", amountOf(parts.service)}});
    if (parts.tip)
        fees.push_back(Json {{"id", id + "-P"}, {"type", 1}, {"name", "Tip"}, {"taxRate", 0}, {"amount", amountOf(parts.tip)}});
    d["ordersFeeTypes"] = fees;
    Json discounts = Json::array();
    if (parts.discount)
        discounts.push_back(Json {{"id", id + "-D"}, {"name", "Happy hour"}, {"type", 1}, {"rate", 10}, {"amount", amountOf(parts.discount)}});
    d["orderDiscountList"] = discounts;
    const long long totalCents = parts.total();
    // A receipt split over two batches takes 5.00 by card and the rest in cash.
    const bool split = ordersMix(at) % 5 == 2 && totalCents > 500;
    const double total = double(split ? totalCents - 500 : totalCents) / 100.0;
    Json cash = Json {{"id", id + "-C1"}, {"setPayTypeName", "现金"}, {"amount", total}, {"userName", ordersStaff[ordersMix(at) % 3]}, {"createTime", at},
                      {"perFee", nullptr},
                      {"ordersPayCurrencyList", Json::array({Json {{"currencyCode", "GBP"}, {"amount", std::ceil(total / 5) * 5}},
                                                             Json {{"currencyCode", "GBP"}, {"amount", std::round((total - std::ceil(total / 5) * 5) * 100) / 100}}})}};
    Json batches = Json::array({Json {{"batchNum", 1}, {"ordersPays", Json::array({cash})}}});
    if (split) {
        Json card = Json {{"id", id + "-C2"}, {"setPayTypeName", "Card"}, {"amount", 5}, {"userName", ordersStaff[(ordersMix(at) + 1) % 3]},
                          {"createTime", at + 60}, {"ordersPayCurrencyList", Json::array()}};
        batches.push_back(Json {{"batchNum", 2}, {"ordersPays", Json::array({card})}});
    }
    d["ordersPayBatchs"] = batches;
    Json refunds = Json::array();
    if (refund)
        refunds.push_back(Json {{"id", id + "-R"}, {"userName", ordersStaff[0]}, {"code", "R" + row["code"].get<std::string>()},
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
        const std::string key = ordersFormat(at, "%Y-%m-%d ") + ordersFormat(at, "%w");
        Json row = Json {{"ordersId", r["ordersId"]}, {"ordersName", r["ordersName"]}, {"amount", r["totalAmount"].get<double>()},
                         {"prepareCode", r["prepareCode"]}, {"tableName", r["tableName"]}, {"timeStr", ordersFormat(at, "%m-%d %H:%M")}};
        if (days.empty() || days.back()["dateStr"] != key)
            days.push_back(Json {{"dateStr", key}, {"zorvReceiptList", Json::array()}});
        days.back()["zorvReceiptList"].push_back(row);
    }
    return days;
}

Json unpaidDetail(const Json& row)
{
    const std::string id = row["ordersId"];
    const long long at = row["at"];
    const OpenParts parts = openParts(id);
    Json lines = goodsLines(id);
    Json d = Json::object();
    d["id"] = id;
    d["tables"] = row["tableName"];
    d["userName"] = ordersStaff[ordersMix(at) % 3];
    d["code"] = row["code"];
    d["type"] = 1;
    d["memo"] = ordersMix(at) % 2 ? Json("Birthday candle") : Json();
    d["totalAmount"] = amountOf(parts.total());
    d["payStatus"] = 0;
    d["createTime"] = at;
    d["originalAmount"] = centsText(parts.subtotal);
    d["detailReceipts"] = lines;
    d["ordersDetailTaxs"] = Json::array({Json {{"name", "VAT"}, {"taxRate", 10.0}, {"taxType", 2}, {"amount", amountOf(parts.tax)}}});
    d["ordersFeeTypes"] = Json::array({Json {{"name", "Service"}, {"taxRate", 10.0}, {"amount", 1.5}}});
    d["refundReceipts"] = Json::array();
    return d;
}

struct OrdersState {
    std::mutex mutex;
    std::map<std::string, int> reviewed;            // ordersId -> checkedStatus
    std::map<std::string, double> rebates;          // goods line id -> rebateAmount
};

Json exceptional(long long shopId, OrdersState& state)
{
    Json rows = Json::array();
    for (const Json& r : orders(shopId, false)) {
        const long long at = r["at"];
        if (ordersMix(at) % 9 != 0)
            continue;
        const std::string id = r["ordersId"];
        Json e = Json::object();
        e["ordersId"] = id;
        e["code"] = "E" + r["code"].get<std::string>();
        e["createTime"] = at;
        e["totalAmount"] = r["totalAmount"];
        auto it = state.reviewed.find(id);
        e["checkedStatus"] = it != state.reviewed.end() ? it->second : (ordersMix(at) % 2 ? 2 : 1);
        e["firstTime"] = at + ordersDay * (1 + long(ordersMix(at) % 3));
        e["timeDiff"] = e["firstTime"].get<long long>() / ordersDay - at / ordersDay;
        e["shopName"] = shopId == 21 ? "Old Mill" : shopId == 12 ? "Market Hall" : "Harbour Street";
        e["userName"] = ordersStaff[ordersMix(at) % 3];
        rows.push_back(e);
    }
    return rows;
}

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
        return std::stoll(id.substr(1, id.find('-') - 1));
    } catch (...) {
        return 0;
    }
}

}  // namespace

FakeBackOffice::Json paidOrders(long long shopId)
{
    return orders(shopId, false);
}

void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn)
{
    using DemoTenant::signedInOnly;
    auto state = std::make_shared<OrdersState>();

    server.on("POST", "/m/zorvApp/paid/list", signedInOnly(signedIn, [](const Request& r) {
        const Json body = r.json();
        const long long type = argOf(body, "type");
        const std::string query = textArg(body, "queryText");
        Json rows = Json::array();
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
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/paid/getOne", signedInOnly(signedIn, [](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        const Json row = findById(orders(shopOfId(id), false), id);
        if (row.is_null())
            return DemoKit::refused(20067, "订单不存在");
        return DemoKit::ok(paidDetail(row));
    }));

    server.on("POST", "/m/zorvApp/receipt/unpaid", signedInOnly(signedIn, [](const Request& r) {
        const Json body = r.json();
        const std::string query = textArg(body, "queryText");
        Json rows = Json::array();
        for (const Json& o : orders(argOf(body, "shopId"), true))
            if (query.empty() || o["ordersName"].get<std::string>().find(query) != std::string::npos)
                rows.push_back(o);
        Json out = DemoKit::success(unpaidDays(page(rows, body)));
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/receipt/getOne", signedInOnly(signedIn, [](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        const Json row = findById(orders(shopOfId(id), true), id);
        if (row.is_null())
            return DemoKit::refused(20067, "订单不存在");
        return DemoKit::ok(unpaidDetail(row));
    }));
    server.on("GET", "/m/zorvApp/receipt/getGoods", signedInOnly(signedIn, [state](const Request& r) {
        const std::string id = r.params.count("id") ? r.params.at("id") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        Json g = Json::object();
        g["orderDetailId"] = id;
        g["skuName"] = "Large";
        g["skuPrice"] = 10.0;
        g["batchingCarList"] = Json::array({Json {{"batchingName", "Milk"}, {"detailCarList", Json::array({Json {{"detailName", "Oat milk"}, {"price", 0.5}}})}}});
        g["number"] = 2.0;
        g["memo"] = "Less sugar";
        g["rebateAmount"] = state->rebates.count(id) ? state->rebates[id] : 0.0;
        g["rebatePerAmount"] = 0.0;
        g["bottomPrice"] = 7.5;
        g["type"] = 2;
        return DemoKit::ok(g);
    }));
    server.on("POST", "/m/zorvApp/receipt/updateGoods", signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(state->mutex);
        if (body.is_object() && body.contains("orderDetailId") && body["orderDetailId"].is_string() && body.contains("rebateAmount")
            && body["rebateAmount"].is_number())
            state->rebates[body["orderDetailId"].get<std::string>()] = body["rebateAmount"].get<double>();
        return DemoKit::ok(Json());
    }));

    server.on("POST", "/m/zorvApp/exception/list", signedInOnly(signedIn, [state](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(state->mutex);
        const Json rows = exceptional(argOf(body, "shopId"), *state);
        Json out = DemoKit::success(page(rows, body));
        out["totalcount"] = rows.size();
        return FakeBackOffice::json(out);
    }));
    server.on("GET", "/m/zorvApp/unusual/getOne", signedInOnly(signedIn, [state](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        const Json row = findById(exceptional(shopOfId(id), *state), id);
        if (row.is_null())
            return DemoKit::refused(20067, "订单不存在");
        return DemoKit::ok(row);
    }));
    server.on("GET", "/m/zorvApp/unusual/checkOrders", signedInOnly(signedIn, [state](const Request& r) {
        const std::string id = r.params.count("ordersId") ? r.params.at("ordersId") : "";
        std::lock_guard<std::mutex> lock(state->mutex);
        state->reviewed[id] = 1;
        return DemoKit::ok(Json());
    }));
}

}  // namespace DemoOrders
