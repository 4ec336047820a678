#pragma once

#include "DemoCatalogue.h"
#include "FakeBackOffice.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the demo's request families share, so each answers, pages and names shops and SKUs the
// same way: the service's answers, the tenant's shops, the SKUs of the catalogue, and a list
// page cut from the matching records.
namespace DemoKit {

using Json = FakeBackOffice::Json;
using Response = FakeBackOffice::Response;

// The service's envelope of a success, {"code": 200, "msg": "success", "data": data} …
Json success(const Json& data = Json());
// … and the answer that carries it.
Response ok(const Json& data = Json());
// An answer with another code; by default the service's answer to a body it cannot read.
Response refused(int code = 500, const std::string& msg = "参数错误");
// The service's answer for a record id it does not hold.
Response notFound();

// Amounts as the service keeps them: rounded to the cent.
double round2(double v);

// A stable scramble of a number, for made-up but repeatable figures.
unsigned mix(unsigned long long x);
// Local midnight of the day `daysAgo` days before today, and of the day of `at`, in epoch
// seconds: the zone's own offset of that midnight, so a day the clocks change starts on time.
long long midnight(int daysAgo = 0);
long long midnightOf(long long at);

// A document code as the service numbers them: the prefix and six digits ("RK000012").
std::string documentCode(const char* prefix, int number);
// The keys a shop's stock document starts with, in the service's order: id, userDutyId,
// sysTenantId, code, shopId, shopName, userId, userName; each family adds its own after them.
// `shop` is an entry of shops().
Json documentHead(long long id, const Json& userDutyId, const std::string& code, const Json& shop,
                  const std::string& userName = "Demo Owner");

// Searches ignore the case of ASCII letters.
std::string lower(std::string text);
bool containsIgnoringCase(const std::string& text, const std::string& part);

// Every shop of the tenant as documents carry it, {shopId, shopName, setAreaId, setAreaName},
// in the order of the areas.
std::vector<Json> shops();
std::vector<long long> shopIds();
// The shop with that id, or an empty map.
Json shopOf(long long shopId);

// A SKU of the catalogue with the goods it belongs to.
struct SkuRef {
    const DemoCatalogue::Goods* goods;
    const DemoCatalogue::Sku* sku;
};
// The SKUs whose stock is kept, in catalogue order.
const std::vector<SkuRef>& trackedSkus();
// The goods type as stock lines carry it: 2 for goods with several SKUs, else 1.
long long lineType(const SkuRef& ref);
// The SKU with that id among `skus`, or nullptr.
const SkuRef* findSku(const std::vector<SkuRef>& skus, long long goodsSkuId);

// Goods items made in the goods editor on `server` whose stock is kept join the stock-kept range
// there: they are bought, received and counted like the catalogue's. Each is kept as saved last;
// a deleted one leaves the range (its entries stay valid for documents that hold them).
void keepMadeGoods(FakeBackOffice& server, DemoCatalogue::Goods goods);
void dropMadeGoods(FakeBackOffice& server, long long goodsId);
// The made goods items of `server` in the order they were first saved.
std::vector<const DemoCatalogue::Goods*> madeGoods(FakeBackOffice& server);
// The stock-kept SKUs of `server`: trackedSkus(), then those of its made goods items.
std::vector<SkuRef> stockSkus(FakeBackOffice& server);
// The stock-kept SKU of `server` with that id.
std::optional<SkuRef> findStockSku(FakeBackOffice& server, long long goodsSkuId);

// The whole numbers of the list under `key` of a request body; anything else is passed over.
std::vector<long long> idList(const Json& body, const char* key);

// Which page of a list a request asks for.
struct Paging {
    long long pageNum;   // 1 for the first
    long long pageSize;
};
// pageNum (at least 1) and pageSize (`defaultSize` when absent, kept within 1..maxSize) of a
// list request's body, which must be a map.
Paging paging(const Json& body, long long defaultSize, long long maxSize);

// How a record stands as a row of a list answer.
using RowWriter = std::function<Json(const Json&)>;
// The record as it is, but for the keys only its detail answer carries.
RowWriter without(std::vector<std::string> keys);
// A list answer's data: {"list": the asked page of `matching` (in the given order), each written
// by `row`, "total": how many matched}.
Json page(const std::vector<const Json*>& matching, Paging paging, const RowWriter& row);

}  // namespace DemoKit
