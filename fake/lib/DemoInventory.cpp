#include "DemoInventory.h"

#include "DemoCatalogue.h"
#include "DemoTenant.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DemoInventory {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

namespace {

// One SKU line of the catalogue as the stock family lists it.
struct Sku {
    long long goodsId;
    std::string goodsName;
    long long goodsSkuId;
    std::string goodsSkuName;
    long long unit;
    long long type;  // 2: goods with several SKUs
    long long goodsTypeId;
    double cost;
    double stock;
};

// The catalogue's goods whose stock is kept, one line per SKU.
const std::vector<Sku>& skus()
{
    static const std::vector<Sku> list = [] {
        std::vector<Sku> out;
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods()) {
            if (!g.stockTracked)
                continue;
            for (const DemoCatalogue::Sku& s : g.skus)
                out.push_back({g.id, g.name, s.id, s.name, g.unit, g.type == 2 ? 2 : 1, g.typeId, s.cost, s.stock});
        }
        return out;
    }();
    return list;
}

struct State {
    std::mutex mutex;
    std::vector<Json> documents;                       // newest last
    std::map<std::pair<long long, long long>, double> stock;  // (shopId, goodsSkuId) -> stock
    long long nextId = 1;
    int nextCode = 1;
};

const Sku* findSku(long long goodsSkuId)
{
    for (const Sku& s : skus())
        if (s.goodsSkuId == goodsSkuId)
            return &s;
    return nullptr;
}

std::vector<long long> shopIds()
{
    std::vector<long long> ids;
    for (const Json& area : DemoTenant::areasAndShops())
        for (const Json& shop : area["shopList"])
            ids.push_back(shop["shopId"].get<long long>());
    return ids;
}

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// A document as the service stores it; `lines` are [goodsSkuId, quantity] pairs.
Json makeDocument(State& state, const Json& shop, long long createTime, const std::string& memo,
                  const std::vector<std::pair<long long, double>>& lines)
{
    Json details = Json::array();
    double total = 0;
    double amount = 0;
    for (const auto& [skuId, quantity] : lines) {
        const Sku* s = findSku(skuId);
        const double old = state.stock[{shop["shopId"].get<long long>(), skuId}];
        details.push_back(Json {{"changeNum", quantity}, {"goodsId", s->goodsId}, {"goodsName", s->goodsName},
                                {"goodsSkuId", skuId}, {"goodsSkuName", s->goodsSkuName},
                                {"sku", "SKU-" + std::to_string(skuId)}, {"unit", s->unit}, {"oldNum", old},
                                {"price", s->cost}, {"totalAmount", round2(quantity * s->cost)}, {"type", s->type}});
        state.stock[{shop["shopId"].get<long long>(), skuId}] = old + quantity;
        total += quantity;
        amount += quantity * s->cost;
    }
    char code[32];
    std::snprintf(code, sizeof code, "RK%06d", state.nextCode++);
    Json doc = Json::object();
    doc["id"] = state.nextId++;
    doc["userDutyId"] = nullptr;
    doc["sysTenantId"] = DemoTenant::tenantId;
    doc["code"] = code;
    doc["shopId"] = shop["shopId"];
    doc["shopName"] = shop["shopName"];
    doc["userId"] = DemoTenant::ownerId;
    doc["userName"] = "Demo Owner";
    doc["status"] = 1;
    doc["type"] = 1;
    doc["totalNum"] = double(total);
    doc["totalAmount"] = round2(amount);
    doc["memo"] = memo;
    doc["createTime"] = createTime;
    doc["setAreaName"] = shop["setAreaName"];
    doc["changeDetails"] = std::move(details);
    return doc;
}

void seed(State& state)
{
    const long long now = static_cast<long long>(std::time(nullptr));
    for (long long shopId : shopIds()) {
        for (const Sku& s : skus())
            state.stock[{shopId, s.goodsSkuId}] = openingStock(shopId, s.goodsSkuId);
    }
    // Six weeks of deliveries: most days one or two receipts, in the morning and the afternoon.
    const char* memos[] = {"Weekly delivery", "", "Bakery run", "Top-up after the weekend", ""};
    for (int day = 42; day >= 0; --day) {
        for (long long shopId : shopIds()) {
            const int count = int((day * 3 + shopId) % 3);
            for (int k = 0; k < count; ++k) {
                const long long at = now - day * 86400LL - (k == 0 ? 5 : 1) * 3600LL;
                std::vector<std::pair<long long, double>> lines;
                for (int n = 0; n < 2 + (day + k) % 3; ++n) {
                    const Sku& s = skus()[size_t((day * 5 + k * 3 + n * 4 + shopId) % skus().size())];
                    if (std::none_of(lines.begin(), lines.end(), [&s](const auto& l) { return l.first == s.goodsSkuId; }))
                        lines.push_back({s.goodsSkuId, double(2 + (day + n) % 6) + (n == 1 ? 0.5 : 0.0)});
                }
                state.documents.push_back(makeDocument(state, shopOf(shopId), at, memos[(day + k) % 5], lines));
            }
        }
    }
    std::stable_sort(state.documents.begin(), state.documents.end(),
                     [](const Json& a, const Json& b) { return a["createTime"] < b["createTime"]; });
}

Json skuLine(const Sku& s, double stock)
{
    Json j = Json::object();
    j["goodsId"] = s.goodsId;
    j["goodsName"] = s.goodsName;
    j["goodsSkuId"] = s.goodsSkuId;
    j["goodsSkuName"] = s.goodsSkuName;
    j["goodsSkuSku"] = "SKU-" + std::to_string(s.goodsSkuId);
    j["unit"] = s.unit;
    j["type"] = s.type;
    j["goodsTypeId"] = s.goodsTypeId;
    j["price"] = s.cost;
    j["stockNum"] = stock;
    j["isProduce"] = 0;
    return j;
}

long long paramInt(const Request& r, const char* key, long long fallback)
{
    auto it = r.params.find(key);
    if (it == r.params.end())
        return fallback;
    try {
        return std::stoll(it->second);
    } catch (...) {
        return fallback;
    }
}

bool contains(const std::string& text, const std::string& part)
{
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

FakeBackOffice::Response ok(const Json& data)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", data));
}

}  // namespace

Json shopOf(long long shopId)
{
    for (const Json& area : DemoTenant::areasAndShops())
        for (const Json& shop : area["shopList"])
            if (shop["shopId"] == shopId)
                return Json {{"shopId", shopId}, {"shopName", shop["shopName"]}, {"setAreaId", area["setAreaId"]},
                             {"setAreaName", area["setAreaName"]}};
    return Json::object();
}

double openingStock(long long shopId, long long goodsSkuId)
{
    const Sku* s = findSku(goodsSkuId);
    return s ? std::max(0.0, s->stock - double((goodsSkuId + shopId) % 7)) : 0.0;
}

Json skuLines()
{
    Json list = Json::array();
    for (const Sku& s : skus())
        list.push_back(skuLine(s, 0.0));
    return list;
}

Json goodsTypes()
{
    Json list = Json::array();
    for (const DemoCatalogue::Category& c : DemoCatalogue::categories())
        list.push_back(Json {{"id", c.typeId}, {"name", c.typeName}});
    return list;
}

void install(FakeBackOffice& server)
{
    auto state = std::make_shared<State>();
    seed(*state);

    server.on("POST", "/m/app/stockChange/list", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object())
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "bad request"));
        const long long pageNum = std::max<long long>(1, body.value("pageNum", 1LL));
        const long long pageSize = std::clamp<long long>(body.value("pageSize", 50LL), 1, 500);
        const std::string search = body.value("search", std::string());
        const long long type = body.value("type", 1LL);
        std::vector<long long> shops;
        if (body.contains("shopIds") && body["shopIds"].is_array())
            for (const Json& id : body["shopIds"])
                if (id.is_number_integer())
                    shops.push_back(id.get<long long>());
        std::lock_guard<std::mutex> lock(state->mutex);
        std::vector<const Json*> matching;
        for (auto it = state->documents.rbegin(); it != state->documents.rend(); ++it) {
            const Json& d = *it;
            if (d["type"] != type || std::find(shops.begin(), shops.end(), d["shopId"].get<long long>()) == shops.end())
                continue;
            if (!search.empty() && !contains(d["code"].get<std::string>(), search) && !contains(d["memo"].get<std::string>(), search))
                continue;
            matching.push_back(&d);
        }
        Json list = Json::array();
        for (size_t i = size_t((pageNum - 1) * pageSize); i < matching.size() && list.size() < size_t(pageSize); ++i) {
            Json row = *matching[i];
            row.erase("changeDetails");
            list.push_back(std::move(row));
        }
        return ok(Json {{"list", list}, {"total", matching.size()}});
    });

    server.on("GET", "/m/app/stockChange/getOne", [state](const Request& r) {
        const long long id = paramInt(r, "id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& d : state->documents)
            if (d["id"] == id)
                return ok(d);
        return FakeBackOffice::json(FakeBackOffice::envelope(20067, "记录不存在"));
    });

    const auto listSku = [state](const Request& r) {
        const long long shopId = paramInt(r, "shopId", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        Json list = Json::array();
        for (const Sku& s : skus())
            list.push_back(skuLine(s, state->stock[{shopId, s.goodsSkuId}]));
        return ok(list);
    };
    server.on("GET", "/m/app/stockChange/listSku", listSku);
    server.on("GET", "/m/app/stockPurchase/listSku", listSku);

    server.on("GET", "/m/app/common/listGoodsType", [](const Request&) { return ok(goodsTypes()); });

    // Stock and cost price of the asked SKUs in one shop; `withPrice` false answers stock only.
    const auto skuStock = [state](bool withPrice) {
        return [state, withPrice](const Request& r) {
            const Json body = r.json();
            if (!body.is_object() || !body.contains("goodsSkuIds") || !body["goodsSkuIds"].is_array())
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "bad request"));
            const long long shopId = body.value("shopId", -1LL);
            std::lock_guard<std::mutex> lock(state->mutex);
            Json list = Json::array();
            for (const Json& id : body["goodsSkuIds"]) {
                if (!id.is_number_integer())
                    continue;
                const Sku* s = findSku(id.get<long long>());
                if (!s)
                    continue;
                Json entry = Json {{"goodsSkuId", s->goodsSkuId}, {"stock", state->stock[{shopId, s->goodsSkuId}]}};
                if (withPrice) {
                    entry["price"] = s->cost;
                    entry["cost"] = s->cost;  // the production editor reads the same figure as "cost"
                }
                list.push_back(std::move(entry));
            }
            return ok(list);
        };
    };
    server.on("POST", "/m/app/stockProduce/skuStock", skuStock(true));
    server.on("POST", "/m/app/stockPurchase/skuDetail", skuStock(false));

    server.on("POST", "/m/app/stockChange/add", [state](const Request& r) {
        const Json body = r.json();
        if (!body.is_object() || !body.contains("changeDetails") || !body["changeDetails"].is_array()
            || body["changeDetails"].empty() || body.value("type", 0LL) != 1)
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "参数错误"));
        const Json shop = shopOf(body.value("shopId", -1LL));
        if (shop.empty())
            return FakeBackOffice::json(FakeBackOffice::envelope(500, "参数错误"));
        std::vector<std::pair<long long, double>> lines;
        for (const Json& line : body["changeDetails"]) {
            if (!line.is_object() || !line.contains("goodsSkuId") || !line["goodsSkuId"].is_number_integer()
                || !line.contains("changeNum") || !line["changeNum"].is_number() || !findSku(line["goodsSkuId"].get<long long>()))
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "参数错误"));
            lines.push_back({line["goodsSkuId"].get<long long>(), line["changeNum"].get<double>()});
        }
        std::lock_guard<std::mutex> lock(state->mutex);
        Json doc = makeDocument(*state, shop, static_cast<long long>(std::time(nullptr)), body.value("memo", std::string()), lines);
        doc["userDutyId"] = body.contains("userDutyId") ? body["userDutyId"] : Json();
        state->documents.push_back(doc);
        return ok(Json());
    });
}

}  // namespace DemoInventory
