#pragma once

#include "DemoCatalogue.h"

#include <string>
#include <vector>

// The demo tenant's one ledger of paid receipts: every shop's sales of the last weeks, goods
// line by goods line from the catalogue, with their fees, discounts, tips, payments and the
// employee who took them. The paid orders, the sales statistics and their breakdowns, the tips
// and the shift statements all read it, so their figures agree with each other for any period.
// Amounts are whole cents.
namespace DemoLedger {

// Paid receipts exist from this many days before today on.
inline constexpr int historyDays = 46;

struct Line {
    const DemoCatalogue::Goods* goods = nullptr;
    const DemoCatalogue::Sku* sku = nullptr;
    int quantity = 0;
    long long unitCents = 0;
    long long cents() const { return unitCents * quantity; }
};

struct Employee {
    long long id = 0;
    const char* name = "";
};

struct Receipt {
    std::string id;    // "P11-3-2": shop 11, 3 days ago, the third of the day
    std::string code;  // the receipt number the till printed
    long long shopId = 0;
    long long at = 0;  // local epoch seconds
    int type = 1;      // 1 sale, 2 refunded, 3 on credit, 4 kiosk, 5 online
    int dayIndex = 0;  // position in the day
    unsigned seed = 0;
    std::vector<Line> lines;
    long long goods = 0;     // the goods lines' sum
    long long service = 0;   // service charge
    long long discount = 0;  // taken off the goods
    long long tip = 0;
    long long credit = 0;    // left owing on a receipt on credit
    long long card = 0;      // paid by card; the rest of the total less the credit in cash
    Employee staff;

    // What the customer paid: goods, service and tip less the discount (the VAT is inside the prices).
    long long total() const { return goods + service - discount + tip; }
    long long cash() const { return total() - credit - card; }
    bool refunded() const { return type == 2; }
    // What the receipt leaves with the shop: nothing once refunded.
    long long net() const { return refunded() ? 0 : total(); }
};

// The receipts of a shop, newest first; those of [from, to] (inclusive, local epoch seconds).
std::vector<Receipt> receipts(long long shopId);
std::vector<Receipt> receipts(long long shopId, long long from, long long to);

// The employees of a shop's duty area; the first runs the area's open shift.
const std::vector<Employee>& staffOf(long long shopId);

// An amount in cents as the service writes it in JSON: a whole amount as an integer.
double units(long long cents);

}  // namespace DemoLedger
