#include "DemoKit.h"

#include "DemoTenant.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

namespace DemoKit {

Json success(const Json& data)
{
    return FakeBackOffice::envelope(200, "success", data);
}

Response ok(const Json& data)
{
    return FakeBackOffice::json(success(data));
}

Response refused(int code, const std::string& msg)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(code, msg));
}

Response notFound()
{
    return refused(1019, "错误:记录不存在或者已完成");
}

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

std::string documentCode(const char* prefix, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%06d", prefix, number);
    return text;
}

Json documentHead(long long id, const Json& userDutyId, const std::string& code, const Json& shop, const std::string& userName)
{
    Json doc = Json::object();
    doc["id"] = id;
    doc["userDutyId"] = userDutyId;
    doc["sysTenantId"] = DemoTenant::tenantId;
    doc["code"] = code;
    doc["shopId"] = shop.at("shopId");
    doc["shopName"] = shop.at("shopName");
    doc["userId"] = DemoTenant::ownerId;
    doc["userName"] = userName;
    return doc;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool containsIgnoringCase(const std::string& text, const std::string& part)
{
    return lower(text).find(lower(part)) != std::string::npos;
}

std::vector<Json> shops()
{
    std::vector<Json> out;
    for (const Json& area : DemoTenant::areasAndShops())
        for (const Json& shop : area["shopList"])
            out.push_back(Json {{"shopId", shop["shopId"]}, {"shopName", shop["shopName"]},
                                {"setAreaId", area["setAreaId"]}, {"setAreaName", area["setAreaName"]}});
    return out;
}

std::vector<long long> shopIds()
{
    std::vector<long long> ids;
    for (const Json& shop : shops())
        ids.push_back(shop["shopId"].get<long long>());
    return ids;
}

Json shopOf(long long shopId)
{
    for (const Json& shop : shops())
        if (shop["shopId"] == shopId)
            return shop;
    return Json::object();
}

const std::vector<SkuRef>& trackedSkus()
{
    static const std::vector<SkuRef> list = [] {
        std::vector<SkuRef> out;
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            if (g.stockTracked)
                for (const DemoCatalogue::Sku& s : g.skus)
                    out.push_back({&g, &s});
        return out;
    }();
    return list;
}

long long lineType(const SkuRef& ref)
{
    return ref.goods->type == 2 ? 2 : 1;
}

const SkuRef* findSku(const std::vector<SkuRef>& skus, long long goodsSkuId)
{
    for (const SkuRef& ref : skus)
        if (ref.sku->id == goodsSkuId)
            return &ref;
    return nullptr;
}

std::vector<long long> idList(const Json& body, const char* key)
{
    std::vector<long long> out;
    if (body.contains(key) && body[key].is_array())
        for (const Json& id : body[key])
            if (id.is_number_integer())
                out.push_back(id.get<long long>());
    return out;
}

Paging paging(const Json& body, long long defaultSize, long long maxSize)
{
    return Paging {std::max<long long>(1, body.value("pageNum", 1LL)),
                   std::clamp<long long>(body.value("pageSize", defaultSize), 1, maxSize)};
}

RowWriter without(std::vector<std::string> keys)
{
    return [keys = std::move(keys)](const Json& record) {
        Json row = record;
        for (const std::string& key : keys)
            row.erase(key);
        return row;
    };
}

Json page(const std::vector<const Json*>& matching, Paging paging, const RowWriter& row)
{
    Json list = Json::array();
    for (size_t i = size_t((paging.pageNum - 1) * paging.pageSize); i < matching.size() && list.size() < size_t(paging.pageSize); ++i)
        list.push_back(row(*matching[i]));
    return Json {{"list", list}, {"total", matching.size()}};
}

}  // namespace DemoKit
