#pragma once

#include "DemoTenant.h"
#include "FakeBackOffice.h"

// The stock counts of the demo tenant, on the catalogue's goods: a few weeks of counts per shop,
// completed ones and two in progress (one fully counted, one with an uncounted line). The SKU
// list carries each SKU's stock in the shop (`DemoStock`); saving or completing a count sets the
// counted stock. The list's one page holds the newest counts. Quantities, prices and stock are
// sent as JSON reals.
namespace DemoStockCounts {

// `signedIn` empty: every request is answered (the tests' scripted service).
void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn = {});

}  // namespace DemoStockCounts
