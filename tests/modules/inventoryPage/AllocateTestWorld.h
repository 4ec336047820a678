#pragma once

// The transfer screens on the fake service: the demo transfer family over two areas of the test
// tenant, one of whose shops shares its name with a shop of the other area.

#include "DemoInventory.h"
#include "DemoTransfers.h"
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/allocatePage/allocate/AllocateBinding.h"
#include "modules/inventoryPage/allocatePage/allocate/AllocateView.h"
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptBinding.h"
#include "modules/inventoryPage/allocatePage/allocateAccept/AllocateAcceptView.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddView.h"
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailBinding.h"
#include "modules/inventoryPage/allocatePage/allocateDetail/AllocateDetailView.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddBinding.h"
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddView.h"

namespace allocatetest {

using inventorytest::json;

// Area 3 "North": shops 3 "Quay" and 7 "Pier"; area 4 "South": shops 9 "Mill" and 10 "Pier".
inline Json areas()
{
    return json(R"([{"setAreaId":3,"setAreaName":"North","shopList":[{"shopId":3,"shopName":"Quay"},{"shopId":7,"shopName":"Pier"}]},
                    {"setAreaId":4,"setAreaName":"South","shopList":[{"shopId":9,"shopName":"Mill"},{"shopId":10,"shopName":"Pier"}]}])");
}

inline Json shop(long long id)
{
    for (const Json& area : areas())
        for (const Json& s : area["shopList"])
            if (s["shopId"] == id)
                return Json {{"setAreaId", area["setAreaId"]}, {"setAreaName", area["setAreaName"]}, {"shopId", id},
                             {"shopName", s["shopName"]}};
    return Json::object();
}

// The demo stock and transfer families over these areas.
inline void installDemo(FakeBackOffice& server)
{
    DemoInventory::install(server);
    DemoTransfers::install(server, areas());
}

inline std::vector<toolkit::RouteEntry> allocateRoutes()
{
    return {routePage<AllocateBinding, AllocateView>("/allocate"),
            routePage<AllocateAddBinding, AllocateAddView>("/allocate-add"),
            routePage<AllocateGoodAddBinding, AllocateGoodAddView>("/allocate-good-add"),
            routePage<AllocateDetailBinding, AllocateDetailView>("/allocate-detail"),
            routePage<AllocateAcceptBinding, AllocateAcceptView>("/allocate-accept")};
}

// A goods line as the picker hands it back.
inline PurchaseGoodModel goodsLine(long long skuId, const char* name, const char* skuName = nullptr, long long type = 1)
{
    Json j = {{"goodsId", skuId / 10}, {"goodsName", name}, {"goodsSkuId", skuId}, {"goodsSkuSku", "S" + std::to_string(skuId)},
              {"unit", 1}, {"type", type}, {"goodsTypeId", 1}};
    j["goodsSkuName"] = skuName ? skuName : name;
    return PurchaseGoodModel::fromJson(j);
}

}  // namespace allocatetest
