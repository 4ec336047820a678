#pragma once

#include "FakeBackOffice.h"

#include <functional>

// Scripts a small consistent demo tenant: one owner account with the full menu tree, two areas
// and three shops. Each family of requests adds its own routes here.
namespace DemoTenant {

inline constexpr const char* loginName = "owner@demo.quilmar.example";
inline constexpr const char* password = "Demo2026!";
inline constexpr long long tenantId = 5;
inline constexpr long long ownerId = 17;
// Every sign-in gets a fresh token; requests with any other token are answered with 20083, the
// service's "the sign-in has expired", which ends the client's session.
inline constexpr int expiredTokenCode = 20083;

void install(FakeBackOffice& server);

// Whether a request carries the token of the live demo session.
using TokenCheck = std::function<bool(const FakeBackOffice::Request&)>;
// A family's handler behind the token check: a request without the live token is answered with
// expiredTokenCode, as the service ends a stale session.
FakeBackOffice::Handler signedInOnly(TokenCheck signedIn, FakeBackOffice::Handler handler);

// The demo owner's menu tree: every menu id the client knows, nested as the service sends it.
FakeBackOffice::Json menuTree();
// The owner as the sign-in answer's "loginReturnData".
FakeBackOffice::Json owner();
// Areas with their shops: [{setAreaId, setAreaName, shopList: [{shopId, shopName}]}] ("/m/zorvApp/skuStock/shopList"
// answers them by "id").
FakeBackOffice::Json areasAndShops();

}  // namespace DemoTenant
