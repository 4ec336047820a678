#pragma once

#include "toolkit/Future.h"
#include "toolkit/Json.h"

#include <QString>

#include <stdexcept>

class HomeController;
class QObject;

// What one screen asks of the shop check: where a first shop comes from and how its answer names
// areas and shops, and which keys a found shop keeps.
struct ZorvShopCheckMember {
    QString firstShopPath;       // the first-shop request of initGetShop
    const char* areaIdKey;       // of an area in that answer
    const char* shopListKey;     // the area's shops
    const char* shopIdKey;       // of a shop
    bool withNames;              // found shops keep setAreaName and shopName
    bool logAreas = false;       // writes the check's area list to the debug log
    bool waitForStore = false;   // initGetShop completes only once the first shop is stored
    bool memo = true;            // a confirmed check spares the request for 45 s (ZorvShopExistCache)
    bool storeMatch = false;     // a confirmed shop is stored again, so its names follow the service's
    bool firstShopNames = false; // initGetShop's first shop keeps setAreaName and shopName
    // A check that cannot be acted on (no answer, another code than 200, no list of areas, an
    // area or shop of the wrong shape skipped) keeps the stored shop and the load goes on; without
    // it the code is not looked at, the list decides, and a list that cannot be walked fails.
    // With it, initGetShop also passes over an area whose shop list is missing or no list.
    bool failedCheckKeepsShop = false;

    // The screens that run the check before every load.
    static const ZorvShopCheckMember paidOrders;
    static const ZorvShopCheckMember unpaidOrders;
    static const ZorvShopCheckMember exceptionalInvoices;
    static const ZorvShopCheckMember tips;
    static const ZorvShopCheckMember salesOverview;
    static const ZorvShopCheckMember itemList;
};

// Makes sure that the current shop of scope "sale" exists and still belongs to the signed-in
// user before a screen loads its data.
//
// With no shop selected, initGetShop takes the first shop the service lists, applies and stores
// it; the screen then starts a fresh load. With a shop selected, checkExistShop asks the service
// for the user's areas and shops (spared for 45 s after a confirmed check of the same tenant and
// user, across screens): a shop that is still listed is confirmed; a vanished one is replaced by
// the first listed shop (screens whose member has no memo ask every time). A list without any
// shop never stores null ids: it keeps the selection and fails the check, or, for a member whose
// failed check keeps the shop, lets the load go on with it.
class ZorvShopCheck {
public:
    struct Failed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    enum class Outcome {
        Proceed,         // the current shop is confirmed (or replaced): send the screen's request
        FirstShopTaken,  // a first shop was applied: the screen starts a fresh load
        NoShop,          // nothing to show: the screen's failed state
    };

    ZorvShopCheck(HomeController* home, const ZorvShopCheckMember& member);

    // The whole step before a load: initGetShop when no shop is selected, else checkExistShop.
    // Fails (Failed) on a check that cannot be acted on.
    Future<Outcome> ensure(QObject* context) const;

    bool hasShop() const;
    // Completes once the shop is confirmed, skipped or replaced (or, for a member whose failed
    // check keeps the shop, kept); fails otherwise, and the current shop and the memo stay as
    // they were.
    Future<Done> checkExistShop(QObject* context) const;
    // True when a first shop was found, applied and handed to storage; false when the request
    // failed, answered another code than 200 or listed no shop.
    Future<bool> initGetShop(QObject* context) const;
    Future<Done> storeSelectId(const Json& shop) const;

private:
    Json params() const;
    Json found(const Json& area, const Json& shop) const;

    HomeController* m_home;
    ZorvShopCheckMember m_member;
};
