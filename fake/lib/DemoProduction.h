#pragma once

#include "DemoTenant.h"
#include "FakeBackOffice.h"

// The production and disassembly documents of the demo tenant ("/m/app/stockProduce/"): a few
// weeks of them for every shop, on the goods of the demo catalogue; the production picker's SKU
// list (with a few goods whose stock is not kept, so they have no stock figure), the document
// and the saving of a new one, which changes the shop's stock (`DemoStock`): production adds its
// lines, disassembly takes them away. The list's page holds the newest documents. The cost
// lookup ("skuStock") is the stock family's.
namespace DemoProduction {

void install(FakeBackOffice& server, DemoTenant::TokenCheck signedIn);

inline constexpr long long firstId = 700001;

}  // namespace DemoProduction
