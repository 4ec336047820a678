#pragma once

#include "FakeBackOffice.h"

// The goods family of the demo tenant on the one demo catalogue: categories (DemoCategories), the paged goods
// list with its search and category filter, the goods detail, taxes, discounts, modifier groups
// and the SKU proposal; goods can be added, changed and deleted for the life of the service, and
// pictures uploaded and served back.
namespace DemoGoods {

void install(FakeBackOffice& server);

// The service's answer to a goods id it does not hold ("the product does not exist").
inline constexpr int goodsMissingCode = 20075;

// A whole number from a body value: integers, reals (truncated) and digit texts; else `fallback`.
long long longOf(const FakeBackOffice::Json& v, long long fallback = 0);
// An amount as the service writes it: a whole one without a point.
FakeBackOffice::Json plain(double v);

// A goods item of the catalogue in the detail form of "/m/app/goods/getGoodsDetail"; picture
// addresses are made absolute with `host` ("http://127.0.0.1:8765").
FakeBackOffice::Json detailOf(long long goodsId, const std::string& host);
// The list row of a detail.
FakeBackOffice::Json rowOf(const FakeBackOffice::Json& detail);

}  // namespace DemoGoods
