#pragma once

#include "FakeBackOffice.h"

#include <functional>

// The prices of the demo catalogue's goods per shop: GET "/m/app/goods/queryPriceDetail" answers
// the fixed prices with their minimums and the floating and tiered tiers, with one type active
// (goods priced in each of the three ways, single and several-SKU alike); POST
// "/m/app/goods/editGoodsPrice" keeps a saved body for the life of the service.
namespace DemoGoodsPrices {

// The price that saves set for one SKU of a goods item in a shop to sell at: the base price of
// the pricing type active in the save (the fixed price, or the first floating or tiered tier's);
// null while no save has set one (the goods' own SKU price then stands).
using SavedShopPrice = std::function<FakeBackOffice::Json(long long goodsId, long long skuId, long long shopId)>;

// Installs the two routes; what they save is read back through the answer.
SavedShopPrice install(FakeBackOffice& server);

}  // namespace DemoGoodsPrices
