/*
 * Serves the category screens from a private copy of the catalogue's categories. `install` fills
 * that copy once, and the handlers share it through a `shared_ptr`, each holding its mutex for as
 * long as it reads or changes the list. Edits go to the copy alone, so the catalogue keeps its own
 * figures and a restart brings them back. Goods counts are not stored but taken from the catalogue
 * at each listing.
 */
#include "DemoCategories.h"

#include "DemoCatalogue.h"
#include "DemoKit.h"
#include "DemoSales.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace DemoCategories {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;

namespace {

struct Category {
    long long typeId = 0;
    std::string typeName;
    long long orderNum = 0;
    long long color = 1;
};

struct CategoriesStore {
    std::mutex mutex;
    std::vector<Category> categories;  // in order of orderNum
    // Counts up and never back, so the id of a deleted category is not handed out again.
    long long nextId = 101;
};

// The two ends come from separate calls, so `goods()` has to return a reference to one lasting
// list.
long long goodsCount(long long typeId)
{
    return std::count_if(DemoCatalogue::goods().begin(), DemoCatalogue::goods().end(),
                         [typeId](const DemoCatalogue::Goods& g) { return g.typeId == typeId; });
}

Json listOf(const CategoriesStore& store)
{
    Json list = Json::array();
    for (const Category& c : store.categories)
        list.push_back(Json {{"typeId", c.typeId}, {"typeName", c.typeName}, {"color", c.color}, {"goodsNum", goodsCount(c.typeId)},
                             {"orderNum", c.orderNum}});
    return list;
}

// Returns a pointer into the vector: it holds until the list is sorted, added to or erased from,
// and needs the lock held throughout. Null when no category has the id.
Category* categoriesFind(CategoriesStore& store, long long typeId)
{
    for (Category& c : store.categories)
        if (c.typeId == typeId)
            return &c;
    return nullptr;
}

// Stable, so categories with equal order numbers keep their places relative to each other.
void sortByOrder(CategoriesStore& store)
{
    std::stable_sort(store.categories.begin(), store.categories.end(),
                     [](const Category& a, const Category& b) { return a.orderNum < b.orderNum; });
}

}  // namespace

void install(FakeBackOffice& server)
{
    auto store = std::make_shared<CategoriesStore>();
    for (const auto& c : DemoCatalogue::categories())
        store->categories.push_back(Category {c.typeId, c.typeName, c.orderNum, c.color});

    server.on("GET", "/m/app/goods/type/goodsTypeList", [store](const Request&) {
        std::lock_guard<std::mutex> lock(store->mutex);
        return ok(listOf(*store));
    });
    // The dragged category takes the target's place; the ones between shift by one.
    server.on("POST", "/m/app/goods/type/sortGoodsType", [store](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(store->mutex);
        Category* first = categoriesFind(*store, DemoSales::longArg(body, "firstId"));
        Category* second = categoriesFind(*store, DemoSales::longArg(body, "secondId"));
        if (!first || !second)
            return refused(500, "分类不存在");
        // Both numbers are copied first because the loop rewrites the target's own `orderNum`.
        // With orders 1, 2, 3, 4, dragging 1 onto 3 turns 2 and 3 into 1 and 2, and the dragged
        // one gets 3. Dragging 4 onto 2 turns 2 and 3 into 3 and 4. A category dropped on itself
        // shifts nothing.
        const long long from = first->orderNum;
        const long long to = second->orderNum;
        for (Category& c : store->categories) {
            if (from < to && c.orderNum > from && c.orderNum <= to)
                --c.orderNum;
            else if (from > to && c.orderNum >= to && c.orderNum < from)
                ++c.orderNum;
        }
        // Has to come before the sort, which moves the elements and leaves `first` pointing at
        // whatever lands in that slot.
        first->orderNum = to;
        sortByOrder(*store);
        return ok();
    });
    server.on("POST", "/m/app/goods/type/addGoodsType", [store](const Request& r) {
        const Json body = r.json();
        const std::string name = body.is_object() && body.contains("name") && body["name"].is_string() ? body["name"].get<std::string>() : "";
        if (name.empty())
            return refused(500, "参数错误");
        std::lock_guard<std::mutex> lock(store->mutex);
        // One more than the highest number in use keeps the list sorted by a plain append; an
        // empty list starts at 1.
        long long last = 0;
        for (const Category& c : store->categories)
            last = std::max(last, c.orderNum);
        store->categories.push_back(Category {store->nextId++, name, last + 1, std::clamp(DemoSales::longArg(body, "color"), 1LL, 8LL)});
        return ok();
    });
    server.on("POST", "/m/app/goods/type/updateGoodsTypeById", [store](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(store->mutex);
        // A body that is not an object ends as a null category, which the checks below test before
        // they touch the body again.
        Category* c = body.is_object() ? categoriesFind(*store, DemoSales::longArg(body, "id")) : nullptr;
        const std::string name = c && body.contains("name") && body["name"].is_string() ? body["name"].get<std::string>() : "";
        if (!c || name.empty())
            return refused(500, "参数错误");
        c->typeName = name;
        // Held to 1 to 8, as in adding: a 12 is stored as 8.
        c->color = std::clamp(DemoSales::longArg(body, "color"), 1LL, 8LL);
        return ok();
    });
    server.on("POST", "/m/app/goods/type/deleteGoodsTypeById", [store](const Request& r) {
        auto id = r.params.find("goodsTypeIdList");
        std::lock_guard<std::mutex> lock(store->mutex);
        // The query text is wrapped in a small object so that `longArg` can read it like a body
        // field. A missing parameter becomes id 0.
        const long long typeId = id == r.params.end() ? 0 : DemoSales::longArg(Json {{"id", id->second}}, "id");
        auto it = std::find_if(store->categories.begin(), store->categories.end(), [typeId](const Category& c) { return c.typeId == typeId; });
        if (it == store->categories.end())
            return refused(500, "分类不存在");
        // Leaves a gap in the order numbers, which sorting tolerates because it compares numbers
        // and not positions.
        store->categories.erase(it);
        return ok();
    });
}

}  // namespace DemoCategories
