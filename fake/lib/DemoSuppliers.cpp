/*
 * Generates sixty suppliers by arithmetic on their ids and serves them through four routes: list,
 * read, save and delete. The handlers share one in-memory state through a captured shared pointer,
 * and they lock its mutex before touching the suppliers. Saves and deletes change that state, so
 * later lists and reads show them. The seeding function builds a new set on every call, so its
 * callers get the suppliers as they were before any change.
 */
#include "DemoSuppliers.h"

#include "DemoKit.h"
#include "DemoTenant.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

namespace DemoSuppliers {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;
using DemoKit::ok;

namespace {

// One address pattern for the generated suppliers. The last row is blank throughout and yields a
// supplier without an address or a country.
struct Place {
    const char* city;
    const char* province;
    const char* postCode;
    long long countryId;  // 0: none given
    long long zoneId;     // 0: none given
};

// Country ids of the client's country table: 198 GB, 110 DE, 200 FR, 217 NL, 166 IT, 94 ES,
// 2 CA, 5 US, 6 BE, 173 IE.
const Place places[] = {
    {"Bristol", "Avon", "4851", 198, 198},       {"Hamburg", "Hamburg", "20095", 110, 110},
    {"Lyon", "Rhone", "69002", 200, 200},        {"Utrecht", "Utrecht", "3511", 217, 217},
    {"Bologna", "Emilia", "40121", 166, 166},    {"Valencia", "Valencia", "46001", 94, 94},
    {"Toronto", "Ontario", "5021", 2, 2},        {"Portland", "Oregon", "97201", 5, 5},
    {"Ghent", "Flanders", "9000", 6, 6},         {"Cork", "Munster", "", 173, 173},
    {"Leeds", "Yorkshire", "", 0, 198},          {"Antwerp", "", "2000", 6, 0},
    {"", "", "", 0, 0},
};

// supplier() indexes the three tables below with the literal sizes 12, 5 and 10, so a table that
// changes length needs its modulus changed as well.
const char* const firstWords[] = {"Northern", "Harbour", "Golden", "Old Town", "Riverside", "Alpine",
                                  "Sunrise", "Copper", "Meadow", "Coastal", "Hillside", "Oak"};
const char* const trades[] = {"Coffee Roasters", "Dairy", "Mill & Bakery Supply", "Packaging", "Fresh Produce"};
const char* const contacts[] = {"Ada Brooks", "Jonas Weber", "Claire Martin", "Pieter de Vries", "Giulia Rossi",
                                "Lucia Garcia", "Noah Tremblay", "Emma Clark", "Lotte Peeters", "Sean Byrne"};

// Derives the whole record from the id, so an id gives the same supplier in every run. The id must
// be at least 1, because id - 1 becomes an unsigned index.
Json supplier(long long id)
{
    const size_t i = size_t(id - 1);
    // There are thirteen places, so the cycle starts again with supplier 14, in Bristol.
    const Place& place = places[i % (sizeof places / sizeof *places)];
    // The first word changes with every id, the trade with every third, and a number is added from
    // the thirteenth supplier on. Id 14 has i = 13 and becomes "Harbour Fresh Produce 2". First
    // word and number together keep the names distinct.
    const std::string name = std::string(firstWords[i % 12]) + " " + trades[(i / 3) % 5]
        + (i >= 12 ? " " + std::to_string(i / 12 + 1) : std::string());
    Json s = Json::object();
    s["city"] = place.city;
    s["contact"] = contacts[i % 10];
    s["email"] = "orders" + std::to_string(id) + "@supplier.example";
    s["id"] = id;
    s["memo"] = i % 4 == 0 ? "Delivers Tuesdays and Fridays" : "";
    s["name"] = name;
    s["postCode"] = place.postCode;
    s["province"] = place.province;
    s["street"] = std::to_string(10 + i) + " Market Lane";
    // A place with country 0 sends null here, not the number 0; the zone below works the same way.
    s["sysCountryId"] = place.countryId ? Json(place.countryId) : Json();
    s["sysTenantId"] = DemoTenant::tenantId;
    s["sysZoneId"] = place.zoneId ? Json(place.zoneId) : Json();
    s["telephone"] = std::to_string(2079460100 + i * 37);
    s["webSite"] = i % 3 == 0 ? "www.supplier" + std::to_string(id) + ".example" : "";
    return s;
}

// The state behind the four routes; the mutex guards both fields. nextId is only ever raised, so
// the id of a deleted supplier is not given out again.
struct SuppliersState {
    std::mutex mutex;
    std::vector<Json> suppliers;  // in id order
    long long nextId = 1;
};

// The short form for the list; the address, memo and web site come with getOne. The const lookup
// needs all five keys to be present in the record.
Json listRow(const Json& s)
{
    return Json {{"id", s["id"]}, {"name", s["name"]}, {"contact", s["contact"]}, {"telephone", s["telephone"]},
                 {"email", s["email"]}};
}

}  // namespace

std::vector<Json> seed()
{
    std::vector<Json> out;
    for (long long id = 1; id <= 60; ++id)
        out.push_back(supplier(id));
    return out;
}

void install(FakeBackOffice& server)
{
    auto state = std::make_shared<SuppliersState>();
    state->suppliers = seed();
    // Seeded ids run from 1 to 60 without a gap, so the size plus one, 61, is the first free id.
    state->nextId = static_cast<long long>(state->suppliers.size()) + 1;

    server.on("GET", "/m/app/stockSupplier/list", [state](const Request& r) {
        // Out-of-range values are pulled into range, not refused: page 0 becomes 1, a page size of
        // 1000 becomes 500.
        const DemoKit::Paging paging {std::max<long long>(1, r.intParam("pageNum", 1)),
                                      std::clamp<long long>(r.intParam("pageSize", 20), 1, 500)};
        const auto searchIt = r.params.find("search");
        const std::string search = searchIt == r.params.end() ? std::string() : searchIt->second;
        std::lock_guard<std::mutex> lock(state->mutex);
        // Holds pointers into the suppliers, so the lock has to last until the page is built.
        std::vector<const Json*> matching;
        // Runs backwards so that the newest supplier comes first. An empty search matches all of
        // them.
        for (auto it = state->suppliers.rbegin(); it != state->suppliers.rend(); ++it)
            if (search.empty() || DemoKit::containsIgnoringCase((*it)["name"].get<std::string>(), search)
                || DemoKit::containsIgnoringCase((*it)["contact"].get<std::string>(), search))
                matching.push_back(&*it);
        return ok(DemoKit::page(matching, paging, listRow));
    });

    server.on("GET", "/m/app/stockSupplier/getOne", [state](const Request& r) {
        // A request without an id looks for -1, which no supplier has, and ends in the not-found
        // answer.
        const long long id = r.intParam("id", -1);
        std::lock_guard<std::mutex> lock(state->mutex);
        for (const Json& s : state->suppliers)
            if (s["id"] == id)
                return ok(s);
        return DemoKit::notFound();
    });

    server.on("POST", "/m/app/stockSupplier/save", [state](const Request& r) {
        const Json body = r.json();
        // The name is the one required field, and it is checked before anything is changed.
        if (!body.is_object() || !body.contains("name") || !body["name"].is_string() || body["name"].get<std::string>().empty())
            return DemoKit::refused(500, "此字段不能为空");
        std::lock_guard<std::mutex> lock(state->mutex);
        Json* target = nullptr;
        // An integer id means an update, and an unknown one is answered with not found. A missing,
        // null or text id falls through to adding a supplier.
        if (body.contains("id") && body["id"].is_number_integer()) {
            for (Json& s : state->suppliers)
                if (s["id"] == body["id"])
                    target = &s;
            if (!target)
                return DemoKit::notFound();
        } else {
            // Supplier 1 serves as a template for the set of keys. Its id and email are replaced
            // here and the loop below overwrites the rest, so just the tenant id survives.
            Json fresh = supplier(1);
            fresh["id"] = state->nextId++;
            fresh["email"] = "";
            state->suppliers.push_back(fresh);
            // Taken after the push, which may move the vector's elements.
            target = &state->suppliers.back();
        }
        // A key the body lacks becomes null and does not keep its old value, so the client has to
        // send all of these fields even to change one.
        for (const char* key : {"city", "contact", "memo", "name", "postCode", "province", "street", "sysCountryId",
                                "sysZoneId", "telephone", "webSite"})
            (*target)[key] = body.contains(key) ? body[key] : Json();
        return ok();
    });

    server.onPattern("DELETE", "/m/app/stockSupplier/delete/[0-9]+", [state](const Request& r) {
        // The id is the last path segment, where the route's pattern asks for one or more digits.
        const std::string tail = r.path.substr(r.path.rfind('/') + 1);
        const long long id = std::stoll(tail);
        std::lock_guard<std::mutex> lock(state->mutex);
        auto it = std::find_if(state->suppliers.begin(), state->suppliers.end(), [id](const Json& s) { return s["id"] == id; });
        if (it == state->suppliers.end())
            return DemoKit::notFound();
        state->suppliers.erase(it);
        return ok();
    });
}

}  // namespace DemoSuppliers
