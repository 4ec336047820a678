/*
 * Builds the answers, dates, shop lookups, SKU lists and list pages that the demo's request
 * families have in common. Catalogue SKUs are gathered once, while goods items made at run time
 * sit in a mutex-guarded book fetched from the server. A SkuRef points into one of these two
 * stores and owns nothing, so both must keep their elements at fixed addresses. stockSkus and
 * findStockSku join the stores, catalogue first. For a list answer, a request body goes through
 * paging, and page then writes the asked rows through a RowWriter.
 */
#include "DemoKit.h"

#include "DemoTenant.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <list>
#include <memory>
#include <mutex>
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

// Halves round away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

unsigned mix(unsigned long long x)
{
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    // The cast below drops the high bits, so they are folded into the low ones first. Zero stays
    // zero through every step.
    x ^= x >> 33;
    return static_cast<unsigned>(x);
}

namespace {

long long midnightOfTheDay(std::tm day, int daysAgo)
{
    // The day may fall to zero or below; mktime carries it into the month before. 3 March less 5
    // days is day -2, which is 26 February in a year without a leap day.
    day.tm_mday -= daysAgo;
    day.tm_hour = 0;
    day.tm_min = 0;
    day.tm_sec = 0;
    // The offset of the time of day that was asked about may differ from midnight's.
    day.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&day));
}

}  // namespace

long long midnight(int daysAgo)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return midnightOfTheDay(local, daysAgo);
}

long long midnightOf(long long at)
{
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local {};
    localtime_r(&t, &local);
    return midnightOfTheDay(local, 0);
}

std::string documentCode(const char* prefix, int number)
{
    char text[32];
    // Six digits are a minimum: 1234567 is written in full. A long prefix is cut so that the text
    // fits the buffer.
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
    // at() throws when the key is missing, so the empty map shopOf gives for an unknown id must be
    // caught before this call.
    doc["shopId"] = shop.at("shopId");
    doc["shopName"] = shop.at("shopName");
    doc["userId"] = DemoTenant::ownerId;
    doc["userName"] = userName;
    return doc;
}

std::string lower(std::string text)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which the
    // bytes of UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool containsIgnoringCase(const std::string& text, const std::string& part)
{
    // An empty `part` is found in every text, so a blank search matches everything.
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
    // Filled on first use and then shared by all callers. The pointers lead into the catalogue's
    // own list, which therefore has to stay in place for the rest of the run.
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

// The result points into `skus` itself and is valid only while that vector lives unchanged. Don't
// pass a temporary such as stockSkus(server) and keep the pointer.
const SkuRef* findSku(const std::vector<SkuRef>& skus, long long goodsSkuId)
{
    for (const SkuRef& ref : skus)
        if (ref.sku->id == goodsSkuId)
            return &ref;
    return nullptr;
}

namespace {

// A made goods item is never erased, so the references handed out stay valid; saving it again
// lists the new version in place of the old.
struct MadeGoodsBook {
    struct Entry {
        DemoCatalogue::Goods goods;
        // False once the item is deleted or replaced by a newer version; the entry itself remains.
        bool listed = true;
    };
    std::mutex mutex;
    // A std::list because inserting in the middle leaves the addresses of the other entries
    // unchanged.
    std::list<Entry> entries;  // oldest first
};

std::shared_ptr<MadeGoodsBook> madeGoodsBook(FakeBackOffice& server)
{
    return server.shared<MadeGoodsBook>("demo-made-goods");
}

}  // namespace

void keepMadeGoods(FakeBackOffice& server, DemoCatalogue::Goods goods)
{
    const auto book = madeGoodsBook(server);
    std::lock_guard<std::mutex> lock(book->mutex);
    // A first save goes to the end. A later save goes right behind the version it replaces: with A
    // and B listed, saving A again gives old A (unlisted), new A, B, so A keeps its place. An item
    // dropped before has no listed entry and joins at the end.
    auto at = book->entries.end();
    for (auto it = book->entries.begin(); it != book->entries.end(); ++it) {
        if (it->listed && it->goods.id == goods.id) {
            it->listed = false;
            at = std::next(it);
        }
    }
    book->entries.insert(at, MadeGoodsBook::Entry {std::move(goods), true});
}

void dropMadeGoods(FakeBackOffice& server, long long goodsId)
{
    const auto book = madeGoodsBook(server);
    std::lock_guard<std::mutex> lock(book->mutex);
    for (MadeGoodsBook::Entry& entry : book->entries)
        if (entry.goods.id == goodsId)
            entry.listed = false;
}

// The lock covers only the collecting. The pointers may be read after it is released because an
// entry's goods are not altered once inserted.
std::vector<const DemoCatalogue::Goods*> madeGoods(FakeBackOffice& server)
{
    const auto book = madeGoodsBook(server);
    std::lock_guard<std::mutex> lock(book->mutex);
    std::vector<const DemoCatalogue::Goods*> out;
    for (const MadeGoodsBook::Entry& entry : book->entries)
        if (entry.listed)
            out.push_back(&entry.goods);
    return out;
}

std::vector<SkuRef> stockSkus(FakeBackOffice& server)
{
    std::vector<SkuRef> out = trackedSkus();
    for (const DemoCatalogue::Goods* g : madeGoods(server))
        for (const DemoCatalogue::Sku& s : g->skus)
            out.push_back({g, &s});
    return out;
}

// Returns a copy of the pair, since the vector it searches for made goods is gone when the call
// ends. A catalogue SKU wins if both stores hold the id.
std::optional<SkuRef> findStockSku(FakeBackOffice& server, long long goodsSkuId)
{
    if (const SkuRef* ref = findSku(trackedSkus(), goodsSkuId))
        return *ref;
    for (const DemoCatalogue::Goods* g : madeGoods(server))
        for (const DemoCatalogue::Sku& s : g->skus)
            if (s.id == goodsSkuId)
                return SkuRef {g, &s};
    return std::nullopt;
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
    // With a maxSize of 100, a pageSize of 0 becomes 1 and 500 becomes 100; a pageNum of -3
    // becomes 1. value() throws if a key is present with a type that is not a number.
    return Paging {std::max<long long>(1, body.value("pageNum", 1LL)),
                   std::clamp<long long>(body.value("pageSize", defaultSize), 1, maxSize)};
}

RowWriter without(std::vector<std::string> keys)
{
    // The writer owns its keys, so it may outlive the caller's list. Erasing a key the record
    // lacks does nothing.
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
    // Page 3 at 20 rows starts at index 40. A start past the end gives an empty list, while
    // "total" still counts every match. Both paging values must be at least 1, as paging()
    // ensures.
    for (size_t i = size_t((paging.pageNum - 1) * paging.pageSize); i < matching.size() && list.size() < size_t(paging.pageSize); ++i)
        list.push_back(row(*matching[i]));
    return Json {{"list", list}, {"total", matching.size()}};
}

}  // namespace DemoKit
