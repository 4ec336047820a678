/*
 * Sets up the whole demo service on one server. It holds the single sign-in session, answers
 * sign-in, sign-out, the shop list, the version query and the forced password change, and then
 * lets the request families add their routes. A sign-in replaces the session's token, and the
 * token check compares a request's header with the current one, so a second sign-in ends the
 * first. Routes wrapped in signedInOnly answer just while that check passes.
 */
#include "DemoTenant.h"

#include "DemoKit.h"

#include "DemoAccount.h"
#include "DemoDamage.h"
#include "DemoFees.h"
#include "DemoGoods.h"
#include "DemoInventory.h"
#include "DemoLanguage.h"
#include "DemoLosses.h"
#include "DemoOrders.h"
#include "DemoPurchases.h"
#include "DemoProduction.h"
#include "DemoSales.h"
#include "DemoStockCounts.h"
#include "DemoSuppliers.h"
#include "DemoTransfers.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace DemoTenant {

using Json = FakeBackOffice::Json;
using Request = FakeBackOffice::Request;

// Builds the tree from the leaves up. A node without children, such as 152, still carries an empty
// "menuDtoList", so a reader finds the list on every node.
FakeBackOffice::Json menuTree()
{
    auto node = [](int id, Json children = Json::array()) {
        Json n = Json::object();
        n["id"] = id;
        n["menuDtoList"] = std::move(children);
        return n;
    };
    Json sales = node(143, Json::array({node(144), node(148)}));
    Json orders = node(142, Json::array({node(145), node(146), node(147)}));
    Json staff = node(141, Json::array({node(149), node(150)}));
    Json stock = node(140, Json::array({node(139), node(151)}));
    return Json::array({sales, orders, staff, stock, node(152)});
}

// Built anew on each call from the header's constants, with the menu tree embedded, so the sign-in
// answer brings the menu along. pinCode and userDutyId are sent as null, not left out.
FakeBackOffice::Json owner()
{
    Json u = Json::object();
    u["id"] = ownerId;
    u["code"] = "U0017";
    u["email"] = loginName;
    u["sysCountryId"] = 198;  // the United Kingdom, whose dialling code +44 the number carries
    u["areaCode"] = "+44";
    u["telephone"] = "2079460000";
    u["sysTenantId"] = tenantId;
    u["name"] = "Demo Owner";
    u["companyName"] = "Quilmar Demo Ltd";
    u["roleName"] = "Owner";
    u["pinCode"] = nullptr;
    u["isPin"] = 0;
    u["isBoss"] = 1;
    u["userDutyStatus"] = 0;
    u["userDutyId"] = nullptr;
    u["loginName"] = loginName;
    u["isFirst"] = 0;
    u["menuDtoList"] = menuTree();
    return u;
}

// The source of the shop ids 11, 12 and 21. DemoTransfers builds its shops from this answer too,
// so a shop added here also takes part in the seeded transfers.
FakeBackOffice::Json areasAndShops()
{
    auto shop = [](int id, const char* name) { return Json {{"shopId", id}, {"shopName", name}}; };
    return Json::array({
        Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopList", Json::array({shop(11, "Harbour Street"), shop(12, "Market Hall")})}},
        Json {{"setAreaId", 2}, {"setAreaName", "Riverside"}, {"shopList", Json::array({shop(21, "Old Mill")})}},
    });
}

// The forced password change of a first sign-in: it carries the sign-in answer's token.
void installFirstLoginPasswordChange(FakeBackOffice& server)
{
    // Looks at the presence of a token and stores nothing, so the passwords that sign-in accepts
    // stay as they were.
    server.on("POST", "/m/zorvApp/login/updatePwdById", [](const Request& r) {
        if (r.header("token").empty())
            return DemoKit::refused(20086, "token错误");
        return DemoKit::ok();
    });
}

// The check runs on each request, not once at installation, so a wrapped route follows later
// sign-ins and sign-outs. signedIn must hold a function: calling an empty std::function throws
// std::bad_function_call.
FakeBackOffice::Handler signedInOnly(TokenCheck signedIn, FakeBackOffice::Handler handler)
{
    return [signedIn = std::move(signedIn), handler = std::move(handler)](const Request& r) {
        if (!signedIn(r))
            return DemoKit::refused(expiredTokenCode, "登录已过期，请重新登录！");
        return handler(r);
    };
}

void install(FakeBackOffice& server)
{
    // One session for the whole server, whoever signs in. An empty token means that nobody is
    // signed in.
    struct Session {
        std::mutex mutex;
        std::string token;
        long long userId = 0;  // whose the token is
        int issued = 0;
    };
    auto session = std::make_shared<Session>();
    // Returns a copy taken under the lock, so the comparison with the request's header runs after
    // the lock is released.
    const auto currentToken = [session] {
        std::lock_guard<std::mutex> lock(session->mutex);
        return session->token;
    };
    const TokenCheck signedIn = [currentToken](const Request& r) {
        const std::string token = currentToken();
        // Without the test for empty, a request with an empty token would match the cleared token
        // before the first sign-in or after a sign-out.
        return !token.empty() && r.header("token") == token;
    };

    // Every refusal speaks the language its session signed in with.
    DemoLanguage::install(server);

    server.on("POST", "/m/zorvApp/login/login", [session, service = &server](const Request& r) {
        const Json body = r.json();
        // A body that is no object, or a field that is missing or not text, reads as empty text,
        // where a plain get would throw.
        const std::string name = body.is_object() && body.contains("loginName") && body["loginName"].is_string() ? body["loginName"].get<std::string>() : "";
        const std::string pwd = body.is_object() && body.contains("pwd") && body["pwd"].is_string() ? body["pwd"].get<std::string>() : "";
        // The constant owner is tried first, then the accounts DemoAccount knows; null means that
        // neither matched.
        const Json user = name == loginName && pwd == password ? owner() : DemoAccount::registeredUser(*service, name, pwd);
        if (user.is_null())
            return DemoKit::refused(20027, "账号或密码错误");
        std::string token;
        {
            std::lock_guard<std::mutex> lock(session->mutex);
            // The counter makes each token differ from the earlier ones: "demo-session-1", then
            // "demo-session-2". A token from before the last sign-in therefore no longer matches.
            session->token = "demo-session-" + std::to_string(++session->issued);
            session->userId = user["id"].get<long long>();
            token = session->token;
        }
        // Uses the local copy of the token, so the session's lock is not held during the calls
        // into DemoLanguage.
        DemoLanguage::remember(*service, token, DemoLanguage::of(*service, r));
        Json data = Json::object();
        data["token"] = token;
        data["loginReturnData"] = user;
        return DemoKit::ok(data);
    });

    server.on("POST", "/m/zorvApp/login/logout", [session, signedIn](const Request& r) {
        // The check has to come before the lock, because it locks the same non-recursive mutex
        // itself. The token is cleared when the id is also that of the signed-in user; the answer
        // is a success either way.
        if (signedIn(r) && r.params.count("id")) {
            std::lock_guard<std::mutex> lock(session->mutex);
            if (r.params.at("id") == std::to_string(session->userId))
                session->token.clear();
        }
        return DemoKit::ok();
    });

    // The flat list names areas and shops by "id".
    server.on("GET", "/m/zorvApp/skuStock/shopList", signedInOnly(signedIn, [](const Request&) {
        // Renames the keys on the way out: shop 21 goes out with "id" 21 under the area whose "id"
        // is 2.
        Json flat = Json::array();
        for (const Json& area : areasAndShops()) {
            Json shops = Json::array();
            for (const Json& shop : area["shopList"])
                shops.push_back(Json {{"id", shop["shopId"]}, {"shopName", shop["shopName"]}});
            flat.push_back(Json {{"id", area["setAreaId"]}, {"setAreaName", area["setAreaName"]}, {"shopList", shops}});
        }
        return DemoKit::ok(flat);
    }));

    // The demo build is always the newest: no update is offered.
    server.on("POST", "/m/version/versionUpload", signedInOnly(signedIn, [](const Request& r) {
        const Json body = r.json();
        Json data = Json::object();
        // Echoes the client's own build number, or 0 if the body has none.
        data["buildNumber"] = body.is_object() ? body.value("buildNumber", 0) : 0;
        data["minSupportedBuild"] = 0;
        data["upgradeType"] = 1;
        data["storeUrl"] = "";
        return DemoKit::ok(data);
    }));

    // The families that take signedIn get a copy of the check that still reads this one session.
    DemoSales::install(server);
    DemoOrders::install(server, signedIn);
    DemoAccount::install(server);
    DemoFees::install(server);
    DemoGoods::install(server);
    DemoInventory::install(server);
    DemoLosses::install(server);  // after the goods receipts: it shares their paths
    DemoDamage::install(server);
    DemoSuppliers::install(server);
    DemoPurchases::install(server);
    DemoStockCounts::install(server, signedIn);
    DemoTransfers::install(server);
    DemoProduction::install(server, signedIn);
    installFirstLoginPasswordChange(server);
}

}  // namespace DemoTenant
