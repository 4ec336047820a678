#pragma once

#include "FakeBackOffice.h"

// The purchase orders of the demo tenant ("/m/app/stockPurchase/…"): a few months of orders per
// shop from the demo suppliers, over the catalogue's stock-kept goods, in every status, some
// received in one or two deliveries and some partly sent back. Receipts and returns change the
// order's quantities and status and the shop's stock (`DemoStock`); a delivery is also listed
// with the goods receipts (`DemoInventory`). A cancel ends an open order. Quantities, prices and
// amounts are JSON reals, as the service sends them.
namespace DemoPurchases {

void install(FakeBackOffice& server);

}  // namespace DemoPurchases
