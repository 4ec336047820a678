#pragma once

#include "DemoStock.h"
#include "FakeBackOffice.h"

// The sale family of the demo tenant: areas and shops, the sales summary with its buckets and
// the breakdowns and the item stock, computed from a few weeks of made-up but stable receipts per shop.
namespace DemoSales {

void install(FakeBackOffice& server);

// The summary "data" of a shop for a range (local-time epoch seconds) and bucket size.
FakeBackOffice::Json summary(long long shopId, long long startTime, long long endTime, const std::string& groupDate);
// The breakdown "data" ({Fee, Goods, Type, User, Discount, total}) of a shop for a range.
FakeBackOffice::Json breakdown(long long shopId, long long startTime, long long endTime);

// Reading request values: a number or decimal text under `key` of a body, else 0.
long long longArg(const FakeBackOffice::Json& body, const char* key);
// A stable scramble of a number, for made-up but repeatable figures.
unsigned mix(unsigned long long x);

// The item stock rows ("/m/zorvApp/skuStock/skuStock") whose name holds `search`, with the
// shop's figures from `ledger` (the stock the other screens show).
FakeBackOffice::Json stock(DemoStock::Ledger& ledger, long long shopId, const std::string& search);

}  // namespace DemoSales
