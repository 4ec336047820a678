/*
 * Turns the paid receipts of the ledger into sales summaries and breakdowns, and the stock ledger
 * into item stock rows, computed afresh for each request. The handlers registered at the end read
 * their arguments leniently, call one of the builders above them and wrap the result in the
 * service's answer. Money is added up as whole cents and becomes a decimal amount only when a JSON
 * row is built, so rounding does not pile up. All bucket borders and labels are reckoned in the
 * local time zone of the process. No sales state is kept here; the one shared object is the stock
 * ledger, which belongs to the server.
 */
#include "DemoSales.h"

#include "DemoCatalogue.h"
#include "DemoKit.h"
#include "DemoLanguage.h"
#include "DemoLedger.h"
#include "DemoTenant.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ctime>
#include <string>

namespace DemoSales {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

// Never throws on odd input: a missing key, null, a boolean or a body that is not an object gives
// 0. A fractional number loses its fraction, text is read up to its first non-digit ("12x" gives
// 12), and text without leading digits or beyond the range of long long makes stoll throw, which
// also ends as 0.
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

std::tm local(long long seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out {};
    // The reentrant form fills our own struct, where std::localtime would share one static result
    // between threads.
    localtime_r(&t, &out);
    return out;
}

std::string salesFormat(long long seconds, const char* pattern)
{
    std::tm t = local(seconds);
    // strftime leaves the buffer unspecified when the text does not fit, so a longer pattern than
    // those used below needs a larger buffer.
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &t);
    return buffer;
}

long long startOfHour(long long seconds)
{
    // tm_isdst stays as localtime_r set it, so in the hour that occurs twice when clocks go back,
    // mktime returns to the start of the same occurrence.
    std::tm t = local(seconds);
    t.tm_min = 0;
    t.tm_sec = 0;
    return static_cast<long long>(std::mktime(&t));
}

// The average is rounded to the nearest cent by adding half the divisor first: 1001 cents over 2
// receipts is (1001 + 1) / 2 = 501. An empty bucket gets 0.0 instead of a division by zero.
Json bucket(long long receipts, long long cents)
{
    Json row = Json::object();
    row["num"] = receipts;
    row["amount"] = DemoLedger::units(cents);
    row["aveAmount"] = receipts ? DemoLedger::units((cents + receipts / 2) / receipts) : 0.0;
    return row;
}

// Moves by calendar days, not by 86400 seconds: mktime carries day 32 into the next month, and
// tm_isdst = -1 lets it work out summer time anew, so midnight stays midnight across a clock
// change.
long long addDays(long long seconds, int days)
{
    std::tm t = local(seconds);
    t.tm_mday += days;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

// A day the target month lacks spills over: 31 January plus one month becomes 3 March, or 2 March
// in a leap year. The monthly buckets therefore step from the first of the month.
long long addMonths(long long seconds, int months)
{
    std::tm t = local(seconds);
    t.tm_mon += months;
    t.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&t));
}

// The same areas as the tenant's own list, but with the shops under the key "zorvShopList".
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

// The one-character mark between the two days of a week's label: the client cuts the label at
// fixed places, so it stays one character in every language.
const char* weekSeparator(const std::string& language)
{
    // rfind with position 0 can match only at the start, so this is a prefix test that covers
    // every zh_ variant. Each mark is one character but three bytes in UTF-8.
    if (language.rfind("zh_", 0) == 0)
        return "\xE8\x87\xB3";  // 至
    if (language == "ja_JP")
        return "\xE3\x80\x9C";  // 〜
    return "\xE2\x80\x93";      // –
}

}  // namespace

ReceiptFigure sales()
{
    // The optional always holds a value here, so a refunded receipt still counts in "num" even
    // though it brings no money. A figure that returns nullopt leaves the receipt out of both
    // count and amount.
    return [](const DemoLedger::Receipt& r) -> std::optional<long long> { return r.net(); };
}

// The receipts are fetched once and then shared out over the buckets. The totals of the whole
// period are gathered while the buckets are filled, so they are right only as long as the buckets
// neither overlap nor leave a gap.
Json summary(long long shopId, long long startTime, long long endTime, const std::string& groupDate, const std::string& language,
             const ReceiptFigure& figure)
{
    const std::vector<DemoLedger::Receipt> all = DemoLedger::receipts(shopId, startTime, endTime);
    long long receipts = 0;
    long long cents = 0;
    Json list = Json::array();
    // Both ends are inclusive. Besides returning the row, each call adds to the outer receipts and
    // cents, so calling it twice for the same span would double the totals.
    auto range = [&](long long from, long long to) {
        long long n = 0;
        long long c = 0;
        for (const DemoLedger::Receipt& r : all)
            if (r.at >= from && r.at <= to)
                if (const std::optional<long long> value = figure(r)) {
                    ++n;
                    c += *value;
                }
        receipts += n;
        cents += c;
        return bucket(n, c);
    };
    if (groupDate == "HOURS") {
        for (long long h = startOfHour(startTime); h <= endTime; h += hour) {
            // The first and last hour are clipped to the period: from 10:30:00 to 11:59:59 the
            // rows are 10:30:00-10:59:59 and 11:00:00-11:59:59, and the first is still labelled
            // with hour 10. Hours without receipts get a row of zeros.
            Json row = range(std::max(h, startTime), std::min(h + hour - 1, endTime));
            row["date"] = salesFormat(h, "%Y-%m-%d %H");
            list.push_back(row);
        }
    } else {
        for (long long from = startTime; from <= endTime;) {
            long long next = groupDate == "DAY" ? addDays(from, 1) : groupDate == "WEEK" ? addDays(from, 7) : addMonths(from, 1);
            // Months end at the calendar border, whatever day the period starts on: from 15 March
            // the first row runs to 31 March, and the next begins on 1 April at 00:00.
            if (groupDate == "MONTH") {
                std::tm t = local(from);
                t.tm_mday = 1;
                t.tm_hour = 0;
                t.tm_min = 0;
                t.tm_sec = 0;
                t.tm_isdst = -1;
                next = addMonths(static_cast<long long>(std::mktime(&t)), 1);
            }
            // One second before the next bucket, so a receipt at exactly midnight belongs to the
            // new day alone. A week cut short by endTime also shows the shorter span in its label:
            // the 1st to the 10th gives 1-7 and 8-10.
            const long long last = std::min(next - 1, endTime);
            Json row = range(from, last);
            if (groupDate == "DAY") {
                // The weekday name of %a comes from the C locale of the process; `language`
                // affects only the mark in week labels.
                row["startFormat"] = salesFormat(from, "%m-%d %a");
            } else if (groupDate == "WEEK") {
                row["date"] = salesFormat(from, "%Y-%m-%d") + weekSeparator(language) + salesFormat(last, "%Y-%m-%d");
            } else {
                row["date"] = salesFormat(from, "%Y-%m");
            }
            list.push_back(row);
            from = next;
        }
    }
    // Built last, because the totals are complete only after every bucket has run.
    Json data = bucket(receipts, cents);
    data["saleList"] = list;
    return data;
}

Json breakdown(long long shopId, long long startTime, long long endTime)
{
    // Every row is summed from the ledger's goods lines, fees, discounts and staff, so each page
    // adds up to its footer and the pages together to the period's net sales.
    struct Figures {
        long long num = 0;
        long long refundNum = 0;
        long long cents = 0;
    };
    std::map<long long, Figures> byGoods;
    std::map<long long, Figures> byType;
    // A vector, not a map, so the rows keep the order of the staff list; employees without a sale
    // stay in it with 0.
    std::vector<std::pair<std::string, long long>> byUser;
    // Every employee of the shop's area has a row, in the area's order.
    for (const DemoLedger::Employee& e : DemoLedger::staffOf(shopId))
        byUser.push_back({e.name, 0});
    long long service = 0, tips = 0, discounted = 0, discount = 0, net = 0, receipts = 0;
    for (const DemoLedger::Receipt& r : DemoLedger::receipts(shopId, startTime, endTime)) {
        ++receipts;
        for (const DemoLedger::Line& line : r.lines) {
            // Each line is booked twice, under its goods item and under its category. With 2
            // pieces worth 600 cents, a sale gives num 2, refundNum 0 and 600 cents; once refunded
            // it gives num 2, refundNum 2 and no cents.
            for (Figures* f : {&byGoods[line.goods->id], &byType[line.goods->typeId]}) {
                // A refunded receipt was sold first: its lines count as sold and as refunded.
                f->num += line.quantity;
                if (r.refunded())
                    f->refundNum += line.quantity;
                if (!r.refunded())
                    f->cents += line.cents();
            }
        }
        // Added before refunded receipts are skipped, so the total takes net() of every receipt,
        // while fees, tips, discounts and staff below see only those not refunded.
        net += r.net();
        if (r.refunded())
            continue;
        service += r.service;
        tips += r.tip;
        if (r.discount > 0) {
            ++discounted;
            discount += r.discount;
        }
        // Staff are matched by name. Somebody who sold here but is not on the shop's staff list
        // gets a new row at the end; insert may move the vector's storage, so `u` is taken from
        // its result.
        auto u = std::find_if(byUser.begin(), byUser.end(), [&r](const auto& e) { return e.first == r.staff.name; });
        if (u == byUser.end())
            u = byUser.insert(byUser.end(), {r.staff.name, 0});
        u->second += r.total();
    }
    Json data = Json::object();
    // The key is set even when no fee was charged, so the fee page finds an empty array to total
    // and not null.
    data["Fee"] = Json::array();
    if (service > 0)
        data["Fee"].push_back(Json {{"feeName", "Service charge"}, {"amount", DemoLedger::units(service)}});
    if (tips > 0)
        data["Fee"].push_back(Json {{"feeName", "Tip"}, {"amount", DemoLedger::units(tips)}});
    Json goodsRows = Json::array();
    // Walking the catalogue instead of the map gives the rows catalogue order and their names;
    // goods without a line in the period are left out.
    for (const DemoCatalogue::Goods& g : DemoCatalogue::goods()) {
        const auto it = byGoods.find(g.id);
        if (it == byGoods.end())
            continue;
        goodsRows.push_back(Json {{"goodsName", g.name}, {"num", it->second.num}, {"refundNum", it->second.refundNum},
                                  {"amount", DemoLedger::units(it->second.cents)}});
    }
    data["Goods"] = goodsRows;
    Json types = Json::array();
    for (const DemoCatalogue::Category& c : DemoCatalogue::categories()) {
        const auto it = byType.find(c.typeId);
        if (it == byType.end())
            continue;
        types.push_back(Json {{"typeId", c.typeId}, {"typeName", c.typeName}, {"num", it->second.num}, {"refundNum", it->second.refundNum},
                              {"amount", DemoLedger::units(it->second.cents)}});
    }
    // Goods with typeId 0 get a row of their own after the listed categories, so their sales are
    // not lost from the page.
    if (const auto it = byType.find(0); it != byType.end())
        types.push_back(Json {{"typeId", 0}, {"typeName", ""}, {"num", it->second.num}, {"refundNum", it->second.refundNum},
                              {"amount", DemoLedger::units(it->second.cents)}});
    data["Type"] = types;
    Json users = Json::array();
    for (const auto& [name, cents] : byUser)
        users.push_back(Json {{"userName", name}, {"amount", DemoLedger::units(cents)}});
    data["User"] = users;
    data["Discount"] = Json::array();
    // "num" counts discounted receipts, not goods. The amount is negative because it lowers the
    // sales: 450 cents of discount appear as -4.5.
    if (discounted > 0)
        data["Discount"].push_back(Json {{"typeName", "Happy hour 10%"}, {"num", discounted}, {"refundNum", 0}, {"amount", DemoLedger::units(-discount)}});
    data["total"] = DemoLedger::units(net);
    (void)receipts;
    return data;
}

// A page of one kind of row (categories, discounts, staff) totals its own rows, so its footer
// agrees with the amounts listed above it for whatever period is asked.
double demoSalesRowsTotal(const Json& rows)
{
    long long cents = 0;
    // Rounding matters here: 1.15 * 100 is 114.99999999999999 in binary, which a plain cast would
    // cut to 114 cents. No rows give a total of 0.
    for (const Json& row : rows)
        cents += std::llround(row["amount"].get<double>() * 100);
    return DemoLedger::units(cents);
}

Json stock(DemoStock::Ledger& ledger, long long shopId, const std::string& search, const std::vector<const DemoCatalogue::Goods*>& made)
{
    // Every goods item whose stock is kept is listed, in catalogue order, so the "Out of stock"
    // filter meets the whole range and not only what sells best. A SKU the shop has no stock
    // record of carries no figure.
    std::vector<const DemoCatalogue::Goods*> listed;
    // Only addresses are collected, so goods() must hand out storage that outlives this call, and
    // so must the owner of `made`.
    for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
        if (g.stockTracked)
            listed.push_back(&g);
    listed.insert(listed.end(), made.begin(), made.end());
    Json rows = Json::array();
    for (const DemoCatalogue::Goods* goods : listed) {
        const DemoCatalogue::Goods& g = *goods;
        // Must stay ahead of the front() call below, which is undefined on an empty list.
        if (g.skus.empty())
            continue;
        if (!search.empty() && !DemoKit::containsIgnoringCase(g.name, search))
            continue;
        Json row = {{"goodsId", g.id}, {"goodsName", g.name}, {"goodsSkuName", nullptr}, {"goodsTypeId", g.typeId},
                    {"color", g.color}, {"type", g.type}};
        // Goods of type 2 carry one figure per SKU in "childList" and no "stock" of their own;
        // other goods show the figure of their first SKU.
        if (g.type == 2) {
            Json children = Json::array();
            for (const DemoCatalogue::Sku& sku : g.skus)
                children.push_back(Json {{"goodsSkuName", sku.name}, {"stock", ledger.figure(shopId, sku.id)}});
            row["childList"] = children;
        } else {
            row["stock"] = ledger.figure(shopId, g.skus.front().id);
        }
        rows.push_back(row);
    }
    return rows;
}

void install(FakeBackOffice& server)
{
    const std::shared_ptr<DemoStock::Ledger> ledger = DemoStock::ledger(server);
    // The handler shares ownership of the ledger but holds the server as a plain pointer, so the
    // server must outlive every call.
    server.on("POST", "/m/zorvApp/skuStock/skuStock", [ledger, service = &server](const Request& r) {
        const Json body = r.json();
        const std::string search = body.is_object() && body.contains("search") && body["search"].is_string() ? body["search"].get<std::string>() : "";
        // The client asks for one page of 100; the whole stock-kept range fits in it.
        const Json rows = stock(*ledger, longArg(body, "shopId"), search, DemoKit::madeGoods(*service));
        const DemoKit::Paging paging = DemoKit::paging(body.is_object() ? body : Json::object(), 100, 500);
        Json out = Json::array();
        // Pages count from 1: page 2 of 100 covers rows 100 to 199. A page past the end gives an
        // empty list, not an error.
        for (long long i = (paging.pageNum - 1) * paging.pageSize; i < (long long)rows.size() && i < paging.pageNum * paging.pageSize; ++i)
            out.push_back(rows[size_t(i)]);
        return DemoKit::ok(out);
    });
    server.on("GET", "/m/zorvApp/sale/getSetAreaShop", [](const Request&) { return DemoKit::ok(salesAreas()); });
    server.on("POST", "/m/zorvApp/sale/getZorvSell", [service = &server](const Request& r) {
        const Json body = r.json();
        const std::string group = body.is_object() && body.contains("groupDate") && body["groupDate"].is_string()
            ? body["groupDate"].get<std::string>() : "HOURS";
        return DemoKit::ok(summary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), group,
                                   DemoLanguage::of(*service, r)));
    });
    // Each page's footer is the sum of its rows.
    auto part = [](const char* key) {
        return [key](const Request& r) {
            const Json body = r.json();
            const Json all = breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"));
            Json data = Json::object();
            data[key] = all[key];
            data["total"] = demoSalesRowsTotal(all[key]);
            return DemoKit::ok(data);
        };
    };
    server.on("POST", "/m/zorvApp/sale/getZorvSellBreakdown", [](const Request& r) {
        const Json body = r.json();
        return DemoKit::ok(breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime")));
    });
    server.on("POST", "/m/zorvApp/sale/getFeeSell", part("Fee"));
    server.on("POST", "/m/zorvApp/sale/getGoodsSell", part("Goods"));
    server.on("POST", "/m/zorvApp/sale/getTypeSell", part("Type"));
    server.on("POST", "/m/zorvApp/sale/getUserSell", part("User"));
    // The discount path answers under "Type".
    server.on("POST", "/m/zorvApp/sale/getDiscount", [](const Request& r) {
        const Json body = r.json();
        const Json all = breakdown(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"));
        // The total is negative like its rows, or 0 when nothing was discounted.
        return DemoKit::ok(Json {{"Type", all["Discount"]}, {"total", demoSalesRowsTotal(all["Discount"])}});
    });
}

}  // namespace DemoSales
