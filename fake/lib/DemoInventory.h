#pragma once

#include "FakeBackOffice.h"

// The stock family of the demo tenant: the goods SKUs with their cost price and the stock of
// each shop (`DemoStock`), goods types, and a few weeks of goods receipts per shop. Saving a receipt
// raises the shop's stock. Quantities, prices and stock are sent as JSON reals, as the service does.
namespace DemoInventory {

void install(FakeBackOffice& server);

// The SKU lines as "listSku" answers them (every SKU of the tenant).
FakeBackOffice::Json skuLines();
// The goods types: [{id, name}].
FakeBackOffice::Json goodsTypes();

}  // namespace DemoInventory
