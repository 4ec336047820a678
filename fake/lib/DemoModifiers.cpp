/*
 * Keeps groups of priced options in memory and answers the requests that list, read, add, change
 * and delete them. The store is seeded from the catalogue, shared by the handlers through a shared
 * pointer and locked by each of them. Adding and changing both go through readInto, which checks
 * the whole body before it writes to the group it is given. The two lists and the detail are built
 * from the store on each request, so a change shows in all of them at once.
 */
#include "DemoModifiers.h"

#include "DemoCatalogue.h"
#include "DemoKit.h"
#include "DemoSales.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace DemoModifiers {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;
using DemoKit::refused;

namespace {

struct Option {
    long long id = 0;
    std::string name;
    long long orderNum = 0;
    // Held as Json, so that a whole price stays an integer when it is written out.
    Json price = 0;
    long long shape = 1;
    long long showType = 1;
    long long color = 1;
    std::string picUrl {};
};

struct Group {
    long long id = 0;
    std::string name;
    long long orderNum = 0;
    std::vector<Option> options;
    std::map<long long, bool> forSale;  // by shop; a shop not listed has never been set
};

// The counters number what is added at run time. They are read and raised under the mutex, like
// the groups.
struct ModifiersStore {
    std::mutex mutex;
    std::vector<Group> groups;
    long long nextGroupId = 1001;
    long long nextOptionId = 10001;
};

// Prices as the service writes them: whole ones without a point.
Json plain(double v)
{
    // 4.0 becomes 4, while 0.5 stays 0.5.
    return v == std::floor(v) ? Json(static_cast<long long>(v)) : Json(v);
}

// Wraps the parameter's text in a small object so that the reader used for request bodies converts
// it too. A missing parameter gives 0.
long long paramOf(const Request& r, const char* key)
{
    auto it = r.params.find(key);
    return it == r.params.end() ? 0 : DemoSales::longArg(Json {{"id", it->second}}, "id");
}

// Returns a pointer into the vector, or null when no group has the id. It holds only while the
// lock is kept and no group is added or erased.
Group* modifiersFind(ModifiersStore& store, long long id)
{
    for (Group& g : store.groups)
        if (g.id == id)
            return &g;
    return nullptr;
}

// A body that is no object, a missing key and a value of another type all read as empty text, so
// callers need only test for empty.
std::string text(const Json& object, const char* key)
{
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : std::string();
}

// The group as the editor's answer carries it.
Json detailOf(const Group& g, long long shopId)
{
    Json options = Json::array();
    for (const Option& o : g.options)
        options.push_back(Json {{"batchingId", g.id}, {"id", o.id}, {"name", o.name}, {"orderNum", o.orderNum}, {"price", o.price},
                                {"shape", o.shape}, {"showType", o.showType}, {"color", o.color}, {"picUrl", o.picUrl}});
    Json d = {{"id", g.id}, {"name", g.name}, {"memo", ""}, {"orderNum", g.orderNum}};
    auto sale = g.forSale.find(shopId);
    // A shop that never set the group has no choice to show yet.
    d["appShopSelect"] = sale == g.forSale.end() ? Json() : Json {{"flag", sale->second}, {"shopId", shopId}};
    d["detailDtoList"] = options;
    return d;
}

// Reads a save's body into `g`; false when it lacks a name or a usable option.
bool readInto(Group& g, const Json& body, ModifiersStore& store)
{
    const std::string name = text(body, "name");
    if (name.empty() || !body.contains("detailDtoList") || !body["detailDtoList"].is_array() || body["detailDtoList"].empty())
        return false;
    // The options are gathered aside, and the group is touched only once all of them have passed.
    std::vector<Option> options;
    for (const Json& d : body["detailDtoList"]) {
        if (!d.is_object() || text(d, "name").empty() || !d.contains("price") || !d["price"].is_number())
            return false;
        Option o;
        const long long id = d.contains("id") ? DemoSales::longArg(d, "id") : 0;
        // A positive id is kept, so an edited option stays the same one; any other takes the next
        // number, the first being 10001. A number taken before a later option fails is not given
        // back.
        o.id = id > 0 ? id : store.nextOptionId++;
        o.name = text(d, "name");
        o.orderNum = DemoSales::longArg(d, "orderNum");
        o.price = plain(d["price"].get<double>());
        o.shape = d.value("shape", Json(1)).is_number_integer() ? d["shape"].get<long long>() : 1;
        o.showType = d.value("showType", Json(1)).is_number_integer() ? d["showType"].get<long long>() : 1;
        o.color = d.value("color", Json(1)).is_number_integer() ? d["color"].get<long long>() : 1;
        o.picUrl = text(d, "picUrl");
        options.push_back(o);
    }
    // Options with equal order numbers keep the order in which they were sent.
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.orderNum < b.orderNum; });
    g.name = name;
    g.options = options;
    const Json select = body.value("appShopSelect", Json());
    // Sets the flag of the named shop only; the other shops keep theirs. A body without a boolean
    // flag changes nothing here.
    if (select.is_object() && select.contains("flag") && select["flag"].is_boolean())
        g.forSale[DemoSales::longArg(select, "shopId")] = select["flag"].get<bool>();
    return true;
}

}  // namespace

void install(FakeBackOffice& server)
{
    auto store = std::make_shared<ModifiersStore>();
    for (const auto& b : DemoCatalogue::batchings()) {
        // A seeded group uses its id as its order number too, while its options are numbered from
        // 0 in catalogue order.
        Group g {b.id, b.name, b.id, {}, {}};
        long long order = 0;
        for (const auto& o : b.options)
            g.options.push_back(Option {o.id, o.name, order++, plain(o.price)});
        // Gives these three shops a choice from the start; for another shop the detail answers
        // null until a save sets one.
        for (long long shop : {11LL, 12LL, 21LL})
            g.forSale[shop] = b.forSale;
        store->groups.push_back(g);
    }

    server.on("GET", "/m/app/goods/batching/batchingList", [store](const Request&) {
        std::lock_guard<std::mutex> lock(store->mutex);
        Json list = Json::array();
        for (const Group& g : store->groups) {
            Json e = {{"id", g.id}, {"name", g.name}, {"orderNum", g.orderNum}};
            // A group without options comes without the list of their names.
            if (!g.options.empty()) {
                Json names = Json::array();
                for (const Option& o : g.options)
                    names.push_back(o.name);
                e["detailName"] = names;
            }
            list.push_back(e);
        }
        return ok(list);
    });
    // The goods editor's choice of groups: the option names in one text.
    server.on("GET", "/m/app/goods/getBatching", [store](const Request&) {
        std::lock_guard<std::mutex> lock(store->mutex);
        Json list = Json::array();
        for (const Group& g : store->groups) {
            Json e = {{"id", g.id}, {"name", g.name}};
            std::string names;
            for (const Option& o : g.options)
                names += (names.empty() ? "" : ", ") + o.name;
            if (!names.empty())
                e["detailName"] = names;
            list.push_back(e);
        }
        return ok(list);
    });
    server.on("GET", "/m/app/goods/batching/getBatchById", [store](const Request& r) {
        std::lock_guard<std::mutex> lock(store->mutex);
        const Group* g = modifiersFind(*store, paramOf(r, "batchId"));
        if (!g)
            return refused(500, "配料不存在");
        return ok(detailOf(*g, paramOf(r, "shopId")));
    });
    server.on("POST", "/m/app/goods/batching/addBatch", [store](const Request& r) {
        const Json body = r.json();
        // Taken before the body is read, because readInto draws option ids from the store.
        std::lock_guard<std::mutex> lock(store->mutex);
        Group g;
        if (!readInto(g, body, *store))
            return refused(500, "参数错误");
        // The id is drawn only after the body has passed, so a refused save uses up no group id.
        g.id = store->nextGroupId++;
        long long last = 0;
        for (const Group& other : store->groups)
            last = std::max(last, other.orderNum);
        // One past the highest number puts the new group last: after 3 and 7 it gets 8, and in an
        // empty store 1.
        g.orderNum = last + 1;
        store->groups.push_back(g);
        return ok();
    });
    server.on("POST", "/m/app/goods/batching/updateBatchById", [store](const Request& r) {
        const Json body = r.json();
        std::lock_guard<std::mutex> lock(store->mutex);
        // A body that is no object ends in the same refusal as an unknown id.
        Group* g = body.is_object() ? modifiersFind(*store, DemoSales::longArg(body, "id")) : nullptr;
        if (!g)
            return refused(500, "配料不存在");
        // Working on a copy leaves the stored group untouched when the body is refused. The copy
        // brings along the id, the order number and the other shops' flags; name and options are
        // replaced whole, so an option missing from the body is dropped.
        Group changed = *g;
        if (!readInto(changed, body, *store))
            return refused(500, "参数错误");
        *g = changed;
        return ok();
    });
    server.on("POST", "/m/app/goods/batching/deleteById", [store](const Request& r) {
        // Read as one number, so a request deletes a single group.
        const long long id = paramOf(r, "batchIdList");
        std::lock_guard<std::mutex> lock(store->mutex);
        auto it = std::find_if(store->groups.begin(), store->groups.end(), [id](const Group& g) { return g.id == id; });
        if (it == store->groups.end())
            return refused(500, "配料不存在");
        // Moves the later groups up by one, which is why the lock is held from the search to the
        // end.
        store->groups.erase(it);
        return ok();
    });
}

}  // namespace DemoModifiers
