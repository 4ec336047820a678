/*
 * Checks the home controller's saleShop against the service before a screen loads its data. ensure
 * branches on whether a shop is selected: initGetShop takes the first listed one, checkExistShop
 * looks the current one up. Both walk areas and their shops in the order of the answer, build a
 * small map with fixed keys, apply it to the controller and hand it to storage. The
 * ZorvShopCheckMember decides which path and keys are read, whether names are kept, and whether a
 * malformed answer fails the check or is passed over.
 */
#include "services/session/ZorvShopCheck.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "services/session/HomeController.h"
#include "utils/json/JsonMembers.h"
#include "utils/requests/ZorvShopExistCache.h"

#include <QDebug>

using JsonMembers::member;
using JsonMembers::sameValue;

namespace {
const QString kSetAreaShop = QStringLiteral("/m/zorvApp/sale/getSetAreaShop");
const QString kFlatShopList = QStringLiteral("/m/zorvApp/skuStock/shopList");
}  // namespace

// The first four members are filled by position, so the order of the struct's fields matters: the
// fifth value is withNames, the sixth logAreas, the seventh waitForStore. Fields left out keep
// their defaults, so these four all use the memo.
const ZorvShopCheckMember ZorvShopCheckMember::paidOrders {kFlatShopList, "id", "shopList", "id", false};
const ZorvShopCheckMember ZorvShopCheckMember::unpaidOrders {kFlatShopList, "id", "shopList", "id", false, true};
const ZorvShopCheckMember ZorvShopCheckMember::exceptionalInvoices {kSetAreaShop, "setAreaId", "zorvShopList", "shopId", true};
const ZorvShopCheckMember ZorvShopCheckMember::tips {kSetAreaShop, "setAreaId", "zorvShopList", "shopId", true, false, true};
// The sales overview asks at every load, keeps the names of a confirmed or first shop and
// waits until a first shop is stored; the item list asks at every load and keeps ids only. Both
// go on with the stored shop when the check cannot be acted on.
const ZorvShopCheckMember ZorvShopCheckMember::salesOverview {
    .firstShopPath = kSetAreaShop, .areaIdKey = "setAreaId", .shopListKey = "zorvShopList", .shopIdKey = "shopId",
    .withNames = true, .waitForStore = true, .memo = false, .storeMatch = true, .firstShopNames = true,
    .failedCheckKeepsShop = true};
const ZorvShopCheckMember ZorvShopCheckMember::itemList {
    .firstShopPath = kFlatShopList, .areaIdKey = "id", .shopListKey = "shopList", .shopIdKey = "id", .withNames = false,
    .memo = false, .failedCheckKeepsShop = true};

ZorvShopCheck::ZorvShopCheck(HomeController* home, const ZorvShopCheckMember& member) : m_home(home), m_member(member) {}

bool ZorvShopCheck::hasShop() const
{
    // Null and an empty map count as no shop. A map that holds the keys with null values is not
    // empty and goes to checkExistShop.
    return !m_home->saleShop.empty();
}

Json ZorvShopCheck::params() const
{
    const auto& user = m_home->userDetail;
    Json p = Json::object();
    // A missing tenant or user id is sent as an empty text, so the request carries both keys in
    // either case.
    p["sysTenantId"] = user && user->sysTenantId ? Json(*user->sysTenantId) : Json("");
    p["userId"] = user && user->id ? Json(*user->id) : Json("");
    return p;
}

Json ZorvShopCheck::found(const Json& area, const Json& shop) const
{
    Json f = Json::object();
    f["setAreaId"] = member(area, "setAreaId");
    if (m_member.withNames)
        f["setAreaName"] = member(area, "setAreaName");
    f["shopId"] = member(shop, "shopId");
    if (m_member.withNames)
        f["shopName"] = member(shop, "shopName");
    return f;
}

Future<ZorvShopCheck::Outcome> ZorvShopCheck::ensure(QObject* context) const
{
    if (!hasShop()) {
        // A request that found nothing becomes NoShop, while a malformed list inside initGetShop
        // fails the future instead of giving an outcome.
        return initGetShop(context).then(context, [](bool taken) { return taken ? Outcome::FirstShopTaken : Outcome::NoShop; });
    }
    // Proceed also covers a replaced shop, so the caller has to read the selection after this
    // completes, not before.
    return checkExistShop(context).then(context, [](const Done&) { return Outcome::Proceed; });
}

Future<Done> ZorvShopCheck::checkExistShop(QObject* context) const
{
    const auto& user = m_home->userDetail;
    // In the memo's key, -1 stands for a missing id.
    const long long tenant = user && user->sysTenantId ? *user->sysTenantId : -1;
    const long long userId = user && user->id ? *user->id : -1;
    if (m_member.memo && ZorvShopExistCache::shouldSkip(tenant, userId))
        return Future<Done>::ready(Done {});
    HomeController* home = m_home;
    // The continuation works on a copy, so this object may be gone by the time the answer arrives.
    const ZorvShopCheck self = *this;
    return HttpsClient::get(HttpsClient::address(kSetAreaShop), params()).then(context, [home, self, tenant, userId](const Json& answer) {
        const bool keepOnFailure = self.m_member.failedCheckKeepsShop;
        const Json& areas = member(answer, "data");
        if (keepOnFailure && (answer.is_null() || ApiResultDetail::readCode(answer) != 200 || !areas.is_array()))
            return;  // the stored shop stays and the load goes on with it
        if (!areas.is_array())
            throw Failed("the shop check was not answered with a list of areas");
        if (self.m_member.logAreas)
            qDebug().noquote() << "shop check areas:" << QString::fromStdString(areas.dump());
        // The selection is read when the answer arrives, not when the request was sent, so a shop
        // chosen in between is the one compared.
        const Json& current = home->saleShop;
        std::optional<Json> first;
        for (const Json& area : areas) {
            const Json& shops = member(area, "zorvShopList");
            if (!area.is_object() || !shops.is_array()) {
                if (keepOnFailure)
                    continue;
                throw Failed("an area without its shop list");
            }
            for (const Json& shop : shops) {
                if (!shop.is_object()) {
                    if (keepOnFailure)
                        continue;
                    throw Failed("a shop that is no map");
                }
                // The first well-formed shop is remembered as the replacement in case the walk
                // ends without a match. With area 1 holding shops 5 and 6 and area 2 holding shop
                // 9, a current 2/9 is confirmed, while a current 2/7 is replaced by 1/5.
                if (!first)
                    first = self.found(area, shop);
                // Both ids have to agree; the same shop id under another area is no match.
                if (sameValue(member(area, "setAreaId"), member(current, "setAreaId"))
                    && sameValue(member(shop, "shopId"), member(current, "shopId"))) {
                    if (self.m_member.storeMatch)
                        self.storeSelectId(self.found(area, shop));
                    // The memo is marked only after a confirmation or a replacement. The failing
                    // paths leave before this, so the next load asks again.
                    if (self.m_member.memo)
                        ZorvShopExistCache::markOk(tenant, userId);
                    return;
                }
            }
        }
        // No shop at all: keep the selection rather than store empty ids.
        if (!first) {
            if (keepOnFailure)
                return;
            throw Failed("the user has no shop");
        }
        // The replacement is applied in memory first; the check completes without waiting for
        // storage.
        home->setAreaIdAndShopId(*first);
        self.storeSelectId(*first);
        if (self.m_member.memo)
            ZorvShopExistCache::markOk(tenant, userId);
    });
}

Future<bool> ZorvShopCheck::initGetShop(QObject* context) const
{
    HomeController* home = m_home;
    const ZorvShopCheck self = *this;
    return HttpsClient::get(HttpsClient::address(m_member.firstShopPath), params()).then(context, [home, self](const Json& answer) -> Future<bool> {
        // No answer or another code means "no shop" here, whereas a 200 without a list of areas is
        // a failure.
        if (answer.is_null() || ApiResultDetail::readCode(answer) != 200)
            return Future<bool>::ready(false);
        const Json& areas = member(answer, "data");
        if (!areas.is_array())
            throw Failed("no list of areas");
        for (const Json& area : areas) {
            const Json& shops = member(area, self.m_member.shopListKey);
            if (!shops.is_array()) {
                // A screen that goes on past a malformed check also looks past an area without
                // its shop list: it holds no shop to take, like an empty one.
                if (self.m_member.failedCheckKeepsShop)
                    continue;
                throw Failed("an area without its shop list");
            }
            // Areas without shops are passed over: with the lists [] and [5, 6], shop 5 is taken.
            if (shops.empty())
                continue;
            Json first = Json::object();
            // The member's keys are used for reading only; the result has fixed keys. An area
            // {"id": 3, "shopList": [{"id": 8}]} becomes {"setAreaId": 3, "shopId": 8}.
            first["setAreaId"] = member(area, self.m_member.areaIdKey);
            if (self.m_member.firstShopNames)
                first["setAreaName"] = member(area, "setAreaName");
            first["shopId"] = member(shops.front(), self.m_member.shopIdKey);
            if (self.m_member.firstShopNames)
                first["shopName"] = member(shops.front(), "shopName");
            home->setAreaIdAndShopId(first);
            Future<Done> stored = self.storeSelectId(first);
            // Waiting matters to a screen that must not go on before the selection is written; the
            // others get true at once.
            if (self.m_member.waitForStore)
                return stored.then(nullptr, [](const Done&) { return true; });
            return Future<bool>::ready(true);
        }
        return Future<bool>::ready(false);
    });
}

Future<Done> ZorvShopCheck::storeSelectId(const Json& shop) const
{
    return m_home->persistSelectedShop(shop, QStringLiteral("sale"));
}
