#include "DemoLedger.h"

#include "DemoFees.h"
#include "DemoKit.h"
#include "DemoTenant.h"

#include <cmath>
#include <ctime>

namespace DemoLedger {

namespace {

std::string ledgerFormat(long long seconds, const char* pattern)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm out {};
    localtime_r(&t, &out);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, pattern, &out);
    return buffer;
}

// The goods the receipts sell: the catalogue's best sellers.
const std::vector<const DemoCatalogue::Goods*>& soldGoods()
{
    static const std::vector<const DemoCatalogue::Goods*> list = [] {
        std::vector<const DemoCatalogue::Goods*> out;
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            if (g.salesShare > 0)
                out.push_back(&g);
        return out;
    }();
    return list;
}

long long areaOfShop(long long shopId)
{
    for (const auto& area : DemoTenant::areasAndShops())
        for (const auto& shop : area["shopList"])
            if (shop["shopId"] == shopId)
                return area["setAreaId"].get<long long>();
    return 0;
}

Receipt ledgerReceipt(long long shopId, int daysAgo, int i, long long dayStart)
{
    Receipt r;
    r.shopId = shopId;
    r.dayIndex = i;
    r.seed = DemoKit::mix(static_cast<unsigned long long>(shopId * 100000 + daysAgo * 100 + i));
    r.at = dayStart + 9 * 3600 + i * 2 * 3600 + r.seed % 3000;
    r.id = "P" + std::to_string(shopId) + "-" + std::to_string(daysAgo) + "-" + std::to_string(i);
    r.code = ledgerFormat(r.at, "%y%m%d") + std::to_string(shopId) + std::to_string(100 + i);
    // Every third receipt of a day is on credit, so any three rows in a row hold one and the
    // first screen of the demo shows one whatever the hour.
    const unsigned s = r.seed;
    r.type = i % 3 == 0 ? 3 : (s % 11 == 0 ? 2 : s % 13 == 0 ? 3 : s % 7 == 0 ? 4 : s % 5 == 0 ? 5 : 1);
    const unsigned lineSeed = DemoKit::mix(s ^ 0x9e3779b9u);
    const int lineCount = 1 + int(lineSeed % 3);
    for (int n = 0; n < lineCount; ++n) {
        const unsigned ls = DemoKit::mix(lineSeed + unsigned(n) * 7919u);
        const DemoCatalogue::Goods* g = soldGoods()[ls % soldGoods().size()];
        Line line;
        line.goods = g;
        line.sku = &g->skus[(ls / 7) % g->skus.size()];
        line.quantity = 1 + int((ls / 61) % 3);
        line.unitCents = std::llround(line.sku->price * 100);
        r.goods += line.cents();
        r.lines.push_back(line);
    }
    const unsigned m = DemoKit::mix(static_cast<unsigned long long>(r.at));
    r.service = m % 2 ? (r.goods + 5) / 10 : 0;  // 10 % of the goods, as the receipt names it
    r.tip = m % 3 == 1 ? 200 : 0;
    r.discount = m % 4 == 1 ? (r.goods + 5) / 10 : 0;  // 10 % off the goods
    // A receipt on credit leaves half its total, in whole units, owing.
    r.credit = r.type == 3 ? r.total() / 200 * 100 : 0;
    // Of what is paid now, some pay all by card, some split 5.00 by card and the rest in cash,
    // the others all in cash.
    const unsigned pay = (m / 5) % 5;
    const long long paid = r.total() - r.credit;
    r.card = pay <= 1 ? paid : (pay == 2 && paid > 500 ? 500 : 0);
    const std::vector<Employee>& staff = staffOf(shopId);
    const long long onDuty = DemoFees::onDuty(areaOfShop(shopId), r.at);
    r.staff = staff[s % staff.size()];
    for (const Employee& e : staff)
        if (e.id == onDuty)
            r.staff = e;
    return r;
}

}  // namespace

const std::vector<Employee>& staffOf(long long shopId)
{
    static const std::vector<Employee> centre = {{101, "Mira Okafor"}, {102, "Tomas Lind"}, {103, "Yuki Sato"}};
    static const std::vector<Employee> riverside = {{201, "Ana Ruiz"}, {202, "Lee Park"}, {203, "Sam Ortiz"}};
    return areaOfShop(shopId) == 2 ? riverside : centre;
}

std::vector<Receipt> receipts(long long shopId)
{
    std::vector<Receipt> out;
    if (areaOfShop(shopId) == 0)
        return out;
    const long long now = static_cast<long long>(std::time(nullptr));
    for (int d = 0; d <= historyDays; ++d) {
        const long long dayStart = DemoKit::midnight(d);
        const int count = 5 + int(DemoKit::mix(static_cast<unsigned long long>(shopId * 1000 + d)) % 4);
        for (int i = count - 1; i >= 0; --i) {
            Receipt r = ledgerReceipt(shopId, d, i, dayStart);
            if (r.at <= now)
                out.push_back(std::move(r));
        }
    }
    return out;
}

std::vector<Receipt> receipts(long long shopId, long long from, long long to)
{
    std::vector<Receipt> out;
    for (Receipt& r : receipts(shopId))
        if (r.at >= from && r.at <= to)
            out.push_back(std::move(r));
    return out;
}

double units(long long cents)
{
    return double(cents) / 100.0;
}

}  // namespace DemoLedger
