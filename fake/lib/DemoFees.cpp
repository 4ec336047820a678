/*
 * Works out tip summaries and shift cash statements afresh at each request and keeps no state of
 * its own. Tips come from the ledger's paid receipts. Shifts come from a fixed staff table and a
 * number mixer, so the same employee and shift number give the same pattern each time. `history`
 * hands out shift ids that pack the employee and the shift number, and `shift` unpacks them and
 * gathers the receipts taken in that span. `onDuty` goes the other way, from a moment to an
 * employee. Money is summed in cents and turned into units when written out.
 */
#include "DemoFees.h"

#include "DemoKit.h"
#include "DemoLanguage.h"
#include "DemoLedger.h"
#include "DemoSales.h"
#include "DemoTenant.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace DemoFees {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

using DemoKit::ok;
using DemoKit::round2;
using DemoSales::longArg;
using DemoKit::mix;

namespace {

constexpr long long feesDay = 86400;

struct Employee {
    long long id;
    const char* name;
    // Valid shift numbers run from 0 to this less one. It has to stay at 1000 or below, since a
    // shift id leaves three digits for the number.
    int shifts;  // shifts on record
};

struct Role {
    long long id;
    const char* name;
    std::vector<Employee> staff;
};

struct Area {
    long long id;
    std::vector<Role> roles;
};

// Built once and never changed, so pointers to its employees stay valid. The area ids have to
// match those of `DemoTenant`, because `shift` looks up the area's shops by them, and an employee
// id ending in 01 marks the one with the open shift.
const std::vector<Area>& feesAreas()
{
    static const std::vector<Area> list = {
        {1, {{31, "Manager", {{101, "Mira Okafor", 45}}}, {32, "Cashier", {{102, "Tomas Lind", 23}, {103, "Yuki Sato", 8}}}}},
        {2, {{33, "Barista", {{201, "Ana Ruiz", 31}, {202, "Lee Park", 12}}}, {34, "Cashier", {{203, "Sam Ortiz", 19}}}}},
    };
    return list;
}

// Area 0 searches all areas. Null when the employee is unknown or belongs to another area.
const Employee* findEmployee(long long setAreaId, long long userId)
{
    for (const Area& a : feesAreas()) {
        if (setAreaId != 0 && a.id != setAreaId)
            continue;
        for (const Role& r : a.roles)
            for (const Employee& e : r.staff)
                if (e.id == userId)
                    return &e;
    }
    return nullptr;
}

// Pads to at least five digits; longer ids are kept whole, so 101002 becomes "SH101002".
std::string shiftCode(long long userDutyId)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "SH%05lld", userDutyId);
    return buffer;
}

// Shift k of an employee (0 the newest). The open one (the newest shift of the first employee of
// each area) began a few hours ago; the others began k + 1 days ago, in the morning or the
// afternoon, and ended 7 to 8.5 hours later. Day and hour are the shop's wall clock (the local
// time zone, in which the client shows them too), so no shift begins or ends in the future.
std::pair<long long, long long> shiftTimes(const Employee& e, int k)
{
    // Both ends are measured from now: the start lies 2 h to 3 h 59 min back, and the end is the
    // present moment, so a receipt just taken still falls inside. Callers showing this shift leave
    // its end out.
    if (k == 0 && e.id % 100 == 1) {
        const long long now = static_cast<long long>(std::time(nullptr));
        const long long start = now - 2 * 3600 - (mix(e.id * 97) % 120) * 60;
        return {start, now};
    }
    // Employee 102 began shift 0 yesterday after 8:00, as 102 is even, and shift 1 the day before
    // after 14:00. The latest end is 14:39 plus 8 h 29 min, 23:08, so apart from clock changes a
    // closed shift stays within its day, which `onDuty` counts on.
    const long long start = DemoKit::midnight() - (k + 1) * feesDay + ((e.id + k) % 2 == 0 ? 8 : 14) * 3600 + (mix(e.id * 97 + k) % 40) * 60;
    const long long end = start + 7 * 3600 + (mix(e.id * 31 + k) % 90) * 60;
    return {start, end};
}

// Whole days from the day of `seconds` to today (0 today), by the local calendar.
int daysBeforeToday(long long seconds)
{
    const long long today = DemoKit::midnight();
    if (seconds >= today)
        return 0;
    // Rounds up to whole days: one second before today's midnight gives 1, and so does exactly
    // 86400 seconds; 86401 gives 2.
    return int((today - seconds + feesDay - 1) / feesDay);
}

// The amount's key differs between the statement's parts, so the caller names it.
Json feeLine(const char* currency, const char* field, long long cents)
{
    return Json {{"sysCurrencyCode", currency}, {field, DemoLedger::units(cents)}};
}

}  // namespace

// A closed shift k lies k + 1 days back, so yesterday gives k = 0 and today gives -1, which is
// skipped. Shift 0 is tried as well because an open one falls on the present. Both ends count as
// on duty, and where shifts overlap the first employee in table order wins.
long long onDuty(long long setAreaId, long long at)
{
    const int k = daysBeforeToday(at) - 1;
    for (const Area& a : feesAreas()) {
        if (a.id != setAreaId)
            continue;
        for (const Role& r : a.roles)
            for (const Employee& e : r.staff)
                for (int shift : {0, k})
                    if (shift >= 0 && shift < e.shifts) {
                        const auto [start, end] = shiftTimes(e, shift);
                        if (at >= start && at <= end)
                            return e.id;
                    }
    }
    return 0;
}

// The same `tipOf` picks the receipts for the summary and for the three lists added to it, so a
// change of what counts as a tip has to be made there to reach both.
Json tipSummary(long long shopId, long long startTime, long long endTime, const std::string& groupDate, const std::string& language)
{
    // The tips left on the ledger's receipts, in the buckets of the sales summary.
    const auto tipOf = [](const DemoLedger::Receipt& r) -> std::optional<long long> {
        // A receipt without a value is left out altogether; a refunded one takes its tip with it.
        if (r.tip <= 0 || r.refunded())
            return std::nullopt;
        return r.tip;
    };
    Json data = DemoSales::summary(shopId, startTime, endTime, groupDate, language, tipOf);
    // The test below asks whether `tipOf` gave a value, not what the value is.
    std::vector<DemoLedger::Receipt> tipped;
    for (DemoLedger::Receipt& r : DemoLedger::receipts(shopId, startTime, endTime))
        if (tipOf(r))
            tipped.push_back(std::move(r));
    // By the first goods of the receipt, by how it was paid, and by who took it.
    std::vector<std::pair<const DemoCatalogue::Goods*, std::pair<long long, long long>>> byGoods;
    // A receipt with any card payment counts its whole tip as a card tip: 20.00 by card and 5.00
    // in cash with a tip of 2.00 adds 200 cents to `card`.
    long long card = 0;
    long long cash = 0;
    // Every employee of the shop's area has a row, in the area's order, tipped or not.
    std::vector<std::pair<std::string, long long>> byUser;
    for (const DemoLedger::Employee& e : DemoLedger::staffOf(shopId))
        byUser.push_back({e.name, 0});
    for (const DemoLedger::Receipt& r : tipped) {
        // Needs at least one line on each receipt. Goods are grouped by pointer, so receipts have
        // to point at the same catalogue objects.
        const DemoCatalogue::Goods* g = r.lines.front().goods;
        auto it = std::find_if(byGoods.begin(), byGoods.end(), [g](const auto& e) { return e.first == g; });
        if (it == byGoods.end())
            it = byGoods.insert(byGoods.end(), {g, {0, 0}});
        it->second.first += 1;
        it->second.second += r.tip;
        (r.card > 0 ? card : cash) += r.tip;
        // Matched by name, so two employees of one name would share a row. Someone outside the
        // area's staff list gets a row at the end.
        auto u = std::find_if(byUser.begin(), byUser.end(), [&r](const auto& e) { return e.first == r.staff.name; });
        if (u == byUser.end())
            u = byUser.insert(byUser.end(), {r.staff.name, 0});
        u->second += r.tip;
    }
    Json goods = Json::array();
    // Refunded receipts were filtered out above, hence the fixed 0 for `refundNum`.
    for (const auto& [g, figures] : byGoods)
        goods.push_back(Json {{"goodsName", g->name}, {"num", figures.first}, {"refundNum", 0}, {"amount", DemoLedger::units(figures.second)}});
    // Both kinds of tip have a row; card tips carry no tax, cash tips carry 5 %.
    Json types = Json::array();
    types.push_back(Json {{"typeId", 1}, {"typeName", "Card tips"}, {"taxRate", 0}, {"amount", DemoLedger::units(card)}});
    types.push_back(Json {{"typeId", 2}, {"typeName", "Cash tips"}, {"taxRate", 5}, {"amount", DemoLedger::units(cash)}});
    Json users = Json::array();
    for (const auto& [name, cents] : byUser)
        users.push_back(Json {{"userName", name}, {"amount", DemoLedger::units(cents)}});
    data["goodsList"] = goods;
    data["typeList"] = types;
    data["userList"] = users;
    return data;
}

Json dutyAreas()
{
    Json list = Json::array();
    for (const Json& area : DemoTenant::areasAndShops())
        list.push_back(Json {{"id", area["setAreaId"]}, {"name", area["setAreaName"]}});
    return list;
}

// `number` is the head count on a role and the count of shifts on an employee. An unknown area
// gives an empty list.
Json roles(long long setAreaId)
{
    Json out = Json::array();
    for (const Area& a : feesAreas()) {
        if (a.id != setAreaId)
            continue;
        for (const Role& r : a.roles) {
            Json staff = Json::array();
            for (const Employee& e : r.staff)
                staff.push_back(Json {{"id", e.id}, {"name", e.name}, {"number", e.shifts}});
            out.push_back(Json {{"id", r.id}, {"name", r.name}, {"number", static_cast<long long>(r.staff.size())}, {"userFlowList", staff}});
        }
    }
    return out;
}

// An unknown employee gives a total of 0 and an empty list, not an error.
Json history(long long setAreaId, long long userId, int pageNum, int pageSize)
{
    Json data = Json::object();
    const Employee* e = findEmployee(setAreaId, userId);
    const int total = e ? e->shifts : 0;
    Json list = Json::array();
    // Page 3 of 20 for employee 101, who has 45 shifts, runs from k = 40 to 44. A page number of 0
    // or less gives no rows.
    for (int k = std::max(0, (pageNum - 1) * pageSize); e && k < total && k < pageNum * pageSize; ++k) {
        const auto [start, end] = shiftTimes(*e, k);
        // Shift 2 of employee 101 is 101002. The number counts back from today, so an id names a
        // shift relative to the current day.
        const long long id = e->id * 1000 + k;
        Json row = Json::object();
        row["id"] = id;
        row["code"] = shiftCode(id);
        row["createTime"] = start;
        // The open shift has no end yet, so its row lacks the key. The test has to match the one
        // in `shiftTimes`.
        if (!(k == 0 && e->id % 100 == 1))
            row["eTime"] = end;
        list.push_back(row);
    }
    data["total"] = total;
    data["list"] = list;
    return data;
}

Json shift(long long userDutyId)
{
    // 101002 splits into employee 101 and shift 2. A missing parameter arrives as 0, finds nobody
    // and ends in the null answer.
    const long long userId = userDutyId / 1000;
    const int k = static_cast<int>(userDutyId % 1000);
    const Employee* e = findEmployee(0, userId);
    if (!e || k >= e->shifts)
        return Json();
    const auto [start, end] = shiftTimes(*e, k);
    // The receipts the employee took in the area's shops during the shift.
    long long gross = 0, discount = 0, refunds = 0, cashTaken = 0, card = 0, credit = 0, fees = 0;
    // The search above covered all areas without saying which one matched, so the area is looked
    // up again here to limit the shops.
    long long area = 0;
    for (const Area& a : feesAreas())
        if (findEmployee(a.id, userId))
            area = a.id;
    for (const Json& areaShops : DemoTenant::areasAndShops()) {
        if (areaShops["setAreaId"] != area)
            continue;
        for (const Json& shop : areaShops["shopList"])
            for (const DemoLedger::Receipt& r : DemoLedger::receipts(shop["shopId"].get<long long>(), start, end)) {
                if (r.staff.id != userId)
                    continue;
                // Service and tips are part of the gross and are also summed apart as fees.
                gross += r.goods + r.service + r.tip;
                discount += r.discount;
                fees += r.service + r.tip;
                cashTaken += r.cash();
                card += r.card;
                // A refunded receipt stays in the gross and in its payments and is taken off again
                // through `refunds`. Since refunds leave the cash, a shift that refunds more than
                // it took in cash shows a negative cash figure.
                if (r.refunded())
                    refunds += r.total();  // paid back in cash
                credit += r.credit;
            }
    }
    // Mixed from the shift id, so a statement shows the same drawer movements each time it is
    // opened. With r = 12 the pay-in is 20.00, the pay-out 1240 + 12 cents, or 12.52, and the
    // remittance 100.00.
    const unsigned r = mix(static_cast<unsigned long long>(userDutyId));
    const long long opening = 15000;
    const long long payIn = (r % 3 == 0) ? 2000 : 0;
    const long long payOut = (r % 4 == 0) ? 1240 + (r % 500) : 0;
    const long long remitted = (r % 2 == 0) ? 10000 : 0;
    Json currencies = Json::object();
    currencies["bAmount"] = Json::array({feeLine("GBP", "bAmount", opening)});
    currencies["cashPayment"] = Json::array({feeLine("GBP", "amount", cashTaken)});
    // Money leaving the drawer is written as a negative amount, here and in the lines below.
    currencies["cashRefund"] = Json::array({feeLine("GBP", "amount", -refunds)});
    currencies["cashReceipts"] = Json::array({feeLine("GBP", "amount", payIn)});
    currencies["cashDisbursements"] = Json::array({feeLine("GBP", "amount", -payOut)});
    currencies["inwardCashRemittance"] = Json::array();
    currencies["cashRemittance"] = Json::array();
    if (remitted)
        currencies["cashRemittance"].push_back(feeLine("GBP", "amount", -remitted));
    // The closing cash is the sum of the lines above. Opening 150.00, sales 80.00, refunds 5.00,
    // pay-in 20.00, pay-out 12.52 and remittance 100.00 leave 132.48.
    currencies["pAmount"] = Json::array({feeLine("GBP", "pAmount", opening + cashTaken - refunds + payIn - payOut - remitted)});

    // Net sales are what the payments and the credit add up to: the gross less discounts and refunds.
    const long long net = gross - discount - refunds;
    Json summary = Json::object();
    summary["netProfit"] = DemoLedger::units(net);
    summary["totalSales"] = DemoLedger::units(gross);
    summary["refund"] = DemoLedger::units(refunds);
    summary["totalRebateAmount"] = DemoLedger::units(discount);
    // Covers sales alone; the opening cash, pay-ins, pay-outs and remittances stay out of the
    // sales summary.
    summary["payType"] = DemoLedger::units(cashTaken - refunds + card);
    summary["credit"] = DemoLedger::units(credit);
    summary["list"] = Json::array({Json {{"keyName", "Cash"}, {"valueAmount", DemoLedger::units(cashTaken - refunds)}},
                                   Json {{"keyName", "Card"}, {"valueAmount", DemoLedger::units(card)}}});

    Json data = Json::object();
    data["id"] = userDutyId;
    data["code"] = shiftCode(userDutyId);
    data["btime"] = start;
    // Left out for the open shift, as in `history`.
    if (!(k == 0 && e->id % 100 == 1))
        data["etime"] = end;
    data["userName"] = e->name;
    data["feeAmount"] = DemoLedger::units(fees);
    data["currencyList"] = currencies;
    data["salesSummary"] = summary;
    return data;
}

void install(FakeBackOffice& server)
{
    server.on("POST", "/m/zorvApp/fee/getZorvFee", [service = &server](const Request& r) {
        const Json body = r.json();
        const std::string group = body.is_object() && body.contains("groupDate") && body["groupDate"].is_string()
            ? body["groupDate"].get<std::string>() : "HOURS";
        return ok(tipSummary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), group,
                             DemoLanguage::of(*service, r)));
    });
    // Makes a handler that answers with one list of the tip summary under the client's own key.
    // The keys are kept as plain pointers, so they have to be string literals.
    auto part = [](const char* key, const char* listKey) {
        return [key, listKey](const Request& r) {
            const Json body = r.json();
            const Json all = tipSummary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), "DAY");
            Json data = Json::object();
            data[key] = all[listKey];
            data["total"] = all["amount"];  // the sum of each list's rows
            return ok(data);
        };
    };
    server.on("POST", "/m/zorvApp/fee/getUserFee", part("User", "userList"));
    server.on("POST", "/m/zorvApp/fee/getTypeFee", part("FeeType", "typeList"));

    server.on("GET", "/m/zorvApp/employeeFlow/getSetArea", [](const Request&) { return ok(dutyAreas()); });
    server.on("GET", "/m/zorvApp/employeeFlow/listRoleFlow", [](const Request& r) {
        // The default of -1 matches no area, so a missing parameter gives an empty list.
        return ok(roles(r.intParam("setAreaId", -1)));
    });
    server.on("GET", "/m/zorvApp/employeeFlow/history", [](const Request& r) {
        const int pageNum = static_cast<int>(r.intParam("pageNum", 1));
        const int pageSize = static_cast<int>(r.intParam("pageSize", 20));
        return ok(history(r.intParam("setAreaId", 0), r.intParam("userId", 0), pageNum, pageSize));
    });
    server.on("GET", "/m/zorvApp/employeeFlow/getOne", [](const Request& r) {
        const Json data = shift(r.intParam("userDutyId", 0));
        if (data.is_null())
            return DemoKit::refused(1019, "错误:记录不存在或者已完成");
        return ok(data);
    });
}

}  // namespace DemoFees
