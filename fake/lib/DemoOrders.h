#pragma once

#include "DemoTenant.h"

// The order family of the demo tenant: three weeks of paid orders per shop (sales, refunds,
// credit, kiosk and online orders, with discounts, taxes, tips, split payments and change in two
// currencies), open tickets with their goods lines, and exceptional invoices to review. Reviews and
// goods-line edits are kept while the server runs.
namespace DemoOrders {

void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn);

// The paid orders of a shop, newest first: [{ordersId, code, totalAmount, prepareCode, createTime,
// credit, type}].
FakeBackOffice::Json paidOrders(long long shopId);

}  // namespace DemoOrders
