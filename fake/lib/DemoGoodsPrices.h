#pragma once

#include "FakeBackOffice.h"

// The prices of the demo catalogue's goods per shop: GET "/m/app/goods/queryPriceDetail" answers
// the fixed prices with their minimums and the floating and tiered tiers, with one type active
// (goods priced in each of the three ways, single and several-SKU alike); POST
// "/m/app/goods/editGoodsPrice" keeps a saved body for the life of the service.
namespace DemoGoodsPrices {

void install(FakeBackOffice& server);

}  // namespace DemoGoodsPrices
