#include "DemoFees.h"

#include "DemoKit.h"
#include "DemoSales.h"
#include "DemoTenant.h"

#include <algorithm>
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
using DemoSales::mix;

namespace {

constexpr long long feesDay = 86400;

struct Employee {
    long long id;
    const char* name;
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

const std::vector<Area>& feesAreas()
{
    static const std::vector<Area> list = {
        {1, {{31, "Manager", {{101, "Mira Okafor", 45}}}, {32, "Cashier", {{102, "Tomas Lind", 23}, {103, "Yuki Sato", 8}}}}},
        {2, {{33, "Barista", {{201, "Ana Ruiz", 31}, {202, "Lee Park", 12}}}, {34, "Cashier", {{203, "Sam Ortiz", 19}}}}},
    };
    return list;
}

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

long long todayMidnight()
{
    std::time_t t = std::time(nullptr);
    std::tm local {};
    localtime_r(&t, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&local));
}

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
    if (k == 0 && e.id % 100 == 1) {
        const long long now = static_cast<long long>(std::time(nullptr));
        const long long start = now - 2 * 3600 - (mix(e.id * 97) % 120) * 60;
        return {start, now};
    }
    const long long start = todayMidnight() - (k + 1) * feesDay + ((e.id + k) % 2 == 0 ? 8 : 14) * 3600 + (mix(e.id * 97 + k) % 40) * 60;
    const long long end = start + 7 * 3600 + (mix(e.id * 31 + k) % 90) * 60;
    return {start, end};
}

struct TipShare {
    const char* name;
    double weight;
};

const TipShare tippedGoods[] = {{"Flat white", 0.22},    {"Cappuccino", 0.18}, {"Chicken club sandwich", 0.2},
                                {"Tomato basil soup", 0.14}, {"Cheesecake slice", 0.12}, {"Croissant", 0.14}};
const TipShare tipTypes[] = {{"Card tips", 0.55}, {"Cash tips", 0.3}};
const TipShare tipStaff[] = {{"Mira Okafor", 0.4}, {"Tomas Lind", 0.35}, {"Yuki Sato", 0.25}};

}  // namespace

Json tipSummary(long long shopId, long long startTime, long long endTime, const std::string& groupDate)
{
    // Tips are about a tenth of the sales, left on six receipts in ten.
    Json data = DemoSales::summary(shopId, startTime, endTime, groupDate);
    int receipts = 0;
    double amount = 0;
    for (Json& row : data["saleList"]) {
        const int num = static_cast<int>(std::lround(row["num"].get<int>() * 0.6));
        const double tips = round2(row["amount"].get<double>() * 0.1);
        row["num"] = num;
        row["amount"] = tips;
        row["aveAmount"] = num ? round2(tips / num) : 0.0;
        receipts += num;
        amount += tips;
    }
    amount = round2(amount);
    data["num"] = receipts;
    data["amount"] = amount;
    data["aveAmount"] = receipts ? round2(amount / receipts) : 0.0;
    Json goods = Json::array();
    Json types = Json::array();
    Json users = Json::array();
    if (receipts > 0) {
        for (const TipShare& g : tippedGoods) {
            const int num = std::max(1, static_cast<int>(std::lround(receipts * g.weight)));
            const int refunds = (mix(static_cast<unsigned long long>(shopId) * 7 + num) % 7 == 0) ? 1 : 0;
            goods.push_back(Json {{"goodsName", g.name}, {"num", num}, {"refundNum", refunds}, {"amount", round2(amount * g.weight)}});
        }
        // Card tips carry no tax; cash tips and tips without a category carry 5 %.
        long long typeId = 1;
        for (const TipShare& t : tipTypes) {
            types.push_back(Json {{"typeId", typeId}, {"typeName", t.name}, {"taxRate", typeId == 1 ? 0 : 5}, {"amount", round2(amount * t.weight)}});
            ++typeId;
        }
        types.push_back(Json {{"typeId", 0}, {"typeName", ""}, {"taxRate", 5}, {"amount", round2(amount * 0.15)}});
        for (const TipShare& u : tipStaff)
            users.push_back(Json {{"userName", u.name}, {"amount", round2(amount * u.weight)}});
    }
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

Json history(long long setAreaId, long long userId, int pageNum, int pageSize)
{
    Json data = Json::object();
    const Employee* e = findEmployee(setAreaId, userId);
    const int total = e ? e->shifts : 0;
    Json list = Json::array();
    for (int k = std::max(0, (pageNum - 1) * pageSize); e && k < total && k < pageNum * pageSize; ++k) {
        const auto [start, end] = shiftTimes(*e, k);
        const long long id = e->id * 1000 + k;
        Json row = Json::object();
        row["id"] = id;
        row["code"] = shiftCode(id);
        row["createTime"] = start;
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
    const long long userId = userDutyId / 1000;
    const int k = static_cast<int>(userDutyId % 1000);
    const Employee* e = findEmployee(0, userId);
    if (!e || k >= e->shifts)
        return Json();
    const auto [start, end] = shiftTimes(*e, k);
    const unsigned r = mix(static_cast<unsigned long long>(userDutyId));
    const double opening = 150;
    const double cashSales = round2(120 + (r % 24000) / 100.0);
    const double refunds = (r % 5 == 0) ? round2(4.5 + (r % 900) / 100.0) : 0.0;
    const double payIn = (r % 3 == 0) ? 20.0 : 0.0;
    const double payOut = (r % 4 == 0) ? round2(12.4 + (r % 500) / 100.0) : 0.0;
    const double cardSales = round2(310 + (r % 52000) / 100.0);
    auto line = [](const char* currency, const char* field, double amount) {
        return Json {{"sysCurrencyCode", currency}, {field, amount}};
    };
    Json currencies = Json::object();
    currencies["bAmount"] = Json::array({line("GBP", "bAmount", opening)});
    currencies["cashPayment"] = Json::array({line("GBP", "amount", cashSales)});
    currencies["cashRefund"] = Json::array({line("GBP", "amount", refunds > 0 ? -refunds : 0.0)});
    currencies["cashReceipts"] = Json::array({line("GBP", "amount", payIn)});
    currencies["cashDisbursements"] = Json::array({line("GBP", "amount", payOut > 0 ? -payOut : 0.0)});
    currencies["inwardCashRemittance"] = Json::array();
    currencies["cashRemittance"] = Json::array();
    if (r % 2 == 0) {
        currencies["cashPayment"].push_back(line("EUR", "amount", round2(30 + (r % 4000) / 100.0)));
        currencies["cashRemittance"].push_back(line("GBP", "amount", -100.0));
    }
    const double expected = round2(opening + cashSales - refunds + payIn - payOut - (r % 2 == 0 ? 100.0 : 0.0));
    currencies["pAmount"] = Json::array({line("GBP", "pAmount", expected)});

    const double gross = round2(cashSales + cardSales);
    const double discount = round2(gross * 0.025);
    Json summary = Json::object();
    summary["netProfit"] = round2(gross - refunds - discount);
    summary["totalSales"] = gross;
    summary["refund"] = refunds;
    summary["totalRebateAmount"] = discount;
    summary["payType"] = round2(gross - refunds);
    summary["credit"] = (r % 6 == 0) ? 18.5 : 0.0;
    summary["list"] = Json::array({Json {{"keyName", "Cash"}, {"valueAmount", round2(cashSales - refunds)}},
                                   Json {{"keyName", "Card"}, {"valueAmount", cardSales}}});

    Json data = Json::object();
    data["id"] = userDutyId;
    data["code"] = shiftCode(userDutyId);
    data["btime"] = start;
    if (!(k == 0 && e->id % 100 == 1))
        data["etime"] = end;
    data["userName"] = e->name;
    data["feeAmount"] = round2(gross * 0.08);
    data["currencyList"] = currencies;
    data["salesSummary"] = summary;
    return data;
}

void install(FakeBackOffice& server)
{
    server.on("POST", "/m/zorvApp/fee/getZorvFee", [](const Request& r) {
        const Json body = r.json();
        const std::string group = body.is_object() && body.contains("groupDate") && body["groupDate"].is_string()
            ? body["groupDate"].get<std::string>() : "HOURS";
        return ok(tipSummary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), group));
    });
    auto part = [](const char* key, const char* listKey) {
        return [key, listKey](const Request& r) {
            const Json body = r.json();
            const Json all = tipSummary(longArg(body, "shopId"), longArg(body, "startTime"), longArg(body, "endTime"), "DAY");
            Json data = Json::object();
            data[key] = all[listKey];
            data["total"] = all["amount"];
            return ok(data);
        };
    };
    server.on("POST", "/m/zorvApp/fee/getUserFee", part("User", "userList"));
    server.on("POST", "/m/zorvApp/fee/getTypeFee", part("FeeType", "typeList"));

    server.on("GET", "/m/zorvApp/employeeFlow/getSetArea", [](const Request&) { return ok(dutyAreas()); });
    server.on("GET", "/m/zorvApp/employeeFlow/listRoleFlow", [](const Request& r) {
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
            return DemoKit::refused(500, "shift not found");
        return ok(data);
    });
}

}  // namespace DemoFees
