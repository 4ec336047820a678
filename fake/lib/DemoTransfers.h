#pragma once

#include "FakeBackOffice.h"

// The transfers of the demo tenant (the stockInOut family) with the area and shop lists the
// transfer editor reads (common/areaList, common/shopList): a few weeks of transfers both ways
// between every two shops, some on the way, some partly and some completely received. Sending
// takes the goods off the source shop's stock, receiving adds them to the destination's; a
// receipt above what is still to come is refused with code 1007, as the service does.
// Quantities, costs and stock are JSON reals.
namespace DemoTransfers {

// The demo tenant's own areas and shops.
void install(FakeBackOffice& server);
// Other areas and shops, as DemoTenant::areasAndShops() writes them:
// [{setAreaId, setAreaName, shopList: [{shopId, shopName}]}].
void install(FakeBackOffice& server, const FakeBackOffice::Json& areasAndShops);

// The code 1007 refusal of a receipt and its text.
inline constexpr int overReceivedCode = 1007;

}  // namespace DemoTransfers
