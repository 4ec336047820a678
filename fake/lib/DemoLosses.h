#pragma once

#include "FakeBackOffice.h"

// The losses of the demo tenant: stock-change documents of type 2 (goods written off as lost)
// for every shop, a few weeks of them, on the goods of the demo catalogue. The stock-change
// family's paths are shared with the goods receipts: install this after DemoInventory, and it
// answers the type-2 requests itself and hands every other one to the goods receipts. It also
// answers the loss picker's stock-and-price lookup. A saved loss takes its goods off the shop's
// stock (`DemoStock`).
namespace DemoLosses {

void install(FakeBackOffice& server);

// First id of the loss documents (the goods receipts count from 1).
inline constexpr long long firstId = 500001;

}  // namespace DemoLosses
