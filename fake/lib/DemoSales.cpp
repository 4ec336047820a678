#include "DemoSales.h"

#include "DemoCatalogue.h"
#include "DemoKit.h"
#include "DemoTenant.h"

#include <cmath>
#include <ctime>
#include <string>

namespace DemoSales {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

unsigned mix(unsigned long long x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<unsigned>(x);
}

long long longArg(const Json& body, const char* key)
{
    if (!body.is_object() || !body.contains(key))
        return 0;
    const Json& v = body[key];
    if (v.is_number())
        return v.get<long long>();
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

namespace {

constexpr long long hour = 3600;
// Receipts exist from this many days before today on.
constexpr int salesHistoryDays = 42;

std::tm local(long long seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out {};
    localtime_r(&t, &out);
    return out;
}

std::string salesFormat(long long seconds, const char* pattern)
{
    std::tm t = local(seconds);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &t);
    return buffer;
}

long long startOfHour(long long seconds)
{
    std::tm t = local(seconds);
    t.tm_min = 0;
    t.tm_sec = 0;
    return static_cast<long long>(std::mktime(&t));
}

struct HourSales {
    int receipts = 0;
    double amount = 0;
};

// Shops open from 9:00 to 21:59; busier at noon and in the evening, quieter on Mondays.
HourSales salesOf(long long shopId, long long hourStart)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    if (hourStart > now || hourStart < now - salesHistoryDays * 24 * hour)
        return {};
    const std::tm t = local(hourStart);
    if (t.tm_hour < 9 || t.tm_hour > 21)
        return {};
    const unsigned r = mix(static_cast<unsigned long long>(hourStart / hour) * 131 + static_cast<unsigned long long>(shopId));
    int receipts = static_cast<int>(r % 5);
    if (t.tm_hour == 12 || t.tm_hour == 13 || t.tm_hour == 18 || t.tm_hour == 19)
        receipts += 3;
    if (t.tm_wday == 1)
        receipts = receipts / 2;
    HourSales s;
    s.receipts = receipts;
    for (int i = 0; i < receipts; ++i)
        s.amount += 8 + static_cast<double>(mix(r + static_cast<unsigned>(i) * 7919u) % 3300) / 100.0;
    s.amount = std::round(s.amount * 100) / 100;
    return s;
}

Json bucket(int receipts, double amount)
{
    Json row = Json::object();
    row["num"] = receipts;
    row["amount"] = std::round(amount * 100) / 100;
    row["aveAmount"] = receipts ? std::round(amount / receipts * 100) / 100 : 0.0;
    return row;
}

long long addDays(long long seconds, int days)
{
    std::tm t = local(seconds);
    t.tm_mday += days;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

long long addMonths(long long seconds, int months)
{
    std::tm t = local(seconds);
    t.tm_mon += months;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

Json salesAreas()
{
    Json out = Json::array();
    for (const Json& area : DemoTenant::areasAndShops()) {
        Json a = Json::object();
        a["setAreaId"] = area["setAreaId"];
        a["setAreaName"] = area["setAreaName"];
        a["zorvShopList"] = area["shopList"];
        out.push_back(a);
    }
    return out;
}

struct Share {
    const char* name;
    double weight;
    double unitPrice;
};

const Share salesStaff[] = {{"Mira Okafor", 0.42, 0}, {"Tomas Lind", 0.33, 0}, {"Yuki Sato", 0.25, 0}};

}  // namespace

Json summary(long long shopId, long long startTime, long long endTime, const std::string& groupDate)
{
    int receipts = 0;
    double amount = 0;
    Json list = Json::array();
    auto range = [&](long long from, long long to) {
        int n = 0;
        double a = 0;
        for (long long h = startOfHour(from); h <= to; h += hour) {
            const HourSales s = salesOf(shopId, h);
            n += s.receipts;
            a += s.amount;
        }
        return std::make_pair(n, a);
    };
    if (groupDate == "HOURS") {
        for (long long h = startOfHour(startTime); h <= endTime; h += hour) {
            const HourSales s = salesOf(shopId, h);
            Json row = bucket(s.receipts, s.amount);
            row["date"] = salesFormat(h, "%Y-%m-%d %H");
            list.push_back(row);
        }
    } else {
        for (long long from = startTime; from <= endTime;) {
            long long next = groupDate == "DAY" ? addDays(from, 1) : groupDate == "WEEK" ? addDays(from, 7) : addMonths(from, 1);
            if (groupDate == "MONTH") {
                std::tm t = local(from);
                t.tm_mday = 1;
                t.tm_hour = 0;
                t.tm_min = 0;
                t.tm_sec = 0;
                t.tm_isdst = -1;
                next = addMonths(static_cast<long long>(std::mktime(&t)), 1);
            }
            const long long last = std::min(next - 1, endTime);
            const auto [n, a] = range(from, last);
            Json row = bucket(n, a);
            if (groupDate == "DAY") {
                row["startFormat"] = salesFormat(from, "%m-%d %a");
            } else if (groupDate == "WEEK") {
                row["date"] = salesFormat(from, "%Y-%m-%d") + "\xE8\x87\xB3" + salesFormat(last, "%Y-%m-%d");
            } else {
                row["date"] = salesFormat(from, "%Y-%m");
            }
            list.push_back(row);
            from = next;
        }
    }
    for (const Json& row : list) {
        receipts += row["num"].get<int>();
        amount += row["amount"].get<double>();
    }
    Json data = bucket(receipts, amount);
    data["saleList"] = list;
    return data;
}

Json breakdown(long long shopId, long long startTime, long long endTime)
{
    const Json s = summary(shopId, startTime, endTime, "DAY");
    const double total = s["amount"].get<double>();
    const int receipts = s["num"].get<int>();
    Json data = Json::object();
    data["Fee"] = Json::array();
    if (receipts > 0)
        data["Fee"].push_back(Json {{"feeName", "Service charge"}, {"amount", DemoKit::round2(receipts * 0.5)}});
    Json goodsRows = Json::array();
    for (const DemoCatalogue::Goods& g : DemoCatalogue::bestSellers()) {
        const double amount = DemoKit::round2(total * g.salesShare);
        const int num = static_cast<int>(std::lround(amount / g.skus.front().price));
        if (num == 0)
            continue;
        const int refunds = (mix(static_cast<unsigned long long>(shopId) + num) % 9 == 0) ? 1 : 0;
        goodsRows.push_back(Json {{"goodsName", g.name}, {"num", num}, {"refundNum", refunds}, {"amount", amount}});
    }
    data["Goods"] = goodsRows;
    Json types = Json::array();
    for (const DemoCatalogue::Category& c : DemoCatalogue::categories()) {
        if (c.salesShare <= 0)
            continue;
        types.push_back(Json {{"typeId", c.typeId}, {"typeName", c.typeName}, {"num", std::lround(total * c.salesShare / 4.6)},
                              {"refundNum", 0}, {"amount", DemoKit::round2(total * c.salesShare)}});
    }
    types.push_back(Json {{"typeId", 0}, {"typeName", ""}, {"num", std::lround(total * 0.05 / 3)}, {"refundNum", 0},
                          {"amount", DemoKit::round2(total * 0.05)}});
    data["Type"] = types;
    Json users = Json::array();
    for (const Share& u : salesStaff)
        users.push_back(Json {{"userName", u.name}, {"amount", DemoKit::round2(total * u.weight)}});
    data["User"] = users;
    data["Discount"] = Json::array({Json {{"typeName", "Happy hour 10%"}, {"num", receipts / 6}, {"refundNum", 0}, {"amount", DemoKit::round2(-total * 0.03)}},
                                    Json {{"typeName", "Loyalty card"}, {"num", receipts / 10}, {"refundNum", 0}, {"amount", DemoKit::round2(-total * 0.015)}}});
    data["total"] = DemoKit::round2(total);
    return data;
}

// A page of one kind of row (categories, discounts, staff) totals its own rows, so its footer
// agrees with the amounts listed above it for whatever period is asked.
double demoSalesRowsTotal(const Json& rows)
{
    double sum = 0;
    for (const Json& row : rows)
        sum += row["amount"].get<double>();
    return DemoKit::round2(sum);
}

Json stock(DemoStock::Ledger& ledger, long long shopId, const std::string& search)
{
    Json rows = Json::array();
    for (const DemoCatalogue::Goods& g : DemoCatalogue::bestSellers()) {
        if (!search.empty() && g.name.find(search) == std::string::npos)
            continue;
        Json row = {{"goodsId", g.id}, {"goodsName", g.name}, {"goodsSkuName", nullptr}, {"goodsTypeId", g.typeId},
                    {"color", g.color}, {"type", g.type}};
        if (g.type == 2) {
            Json children = Json::array();
            for (const DemoCatalogue::Sku& sku : g.skus)
                children.push_back(Json {{"goodsSkuName", sku.name}, {"stock", ledger.of(shopId, sku.id)}});
            row["childList"] = children;
        } else {
            row["stock"] = ledger.of(shopId, g.skus.front().id);
        }
        rows.push_back(row);
    }
    return rows;
}

void install(FakeBackOffice& server)
{
    const std::shared_ptr<DemoStock::Ledger> ledger = DemoStock::ledger(server);
    server.on("POST", "/m/zorvApp/skuStock/skuStock", [ledger](const Request& r) {
        const Json body = r.json();
        const std::string search = body.is_object() && body.contains("search") && body["search"].is_string() ? body["search"].get<std::string>() : "";
        return DemoKit::ok(stock(*ledger, longArg(body, "shopId"), search));
    });
    server.on("GET", "/m/zorvApp/sale/getSetAreaShop", [](const Request&) { return DemoKit::ok(salesAreas()); });
    server.on("POST", "/m/zorvApp/sale/getZorvSell", [](const Request& r) {
        const Json body = r.json();
        const std::string group = body.is_object() && body.contains("groupDate") && body["groupDate"].is_string()
            ? body["groupDate"].get<std::string>() : "HOURS";
        return DemoKit::ok(summary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), group));
    });
    // The goods and fee pages keep the period's net sales as their total; the others sum their rows.
    auto part = [](const char* key, bool totalOfRows) {
        return [key, totalOfRows](const Request& r) {
            const Json body = r.json();
            const Json all = breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"));
            Json data = Json::object();
            data[key] = all[key];
            data["total"] = totalOfRows ? Json(demoSalesRowsTotal(all[key])) : all["total"];
            return DemoKit::ok(data);
        };
    };
    server.on("POST", "/m/zorvApp/sale/getZorvSellBreakdown", [](const Request& r) {
        const Json body = r.json();
        return DemoKit::ok(breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime")));
    });
    server.on("POST", "/m/zorvApp/sale/getFeeSell", part("Fee", false));
    server.on("POST", "/m/zorvApp/sale/getGoodsSell", part("Goods", false));
    server.on("POST", "/m/zorvApp/sale/getTypeSell", part("Type", true));
    server.on("POST", "/m/zorvApp/sale/getUserSell", part("User", true));
    // The discount path answers under "Type".
    server.on("POST", "/m/zorvApp/sale/getDiscount", [](const Request& r) {
        const Json body = r.json();
        const Json all = breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"));
        return DemoKit::ok(Json {{"Type", all["Discount"]}, {"total", demoSalesRowsTotal(all["Discount"])}});
    });
}

}  // namespace DemoSales
