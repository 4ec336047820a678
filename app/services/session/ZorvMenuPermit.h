#pragma once

#include "toolkit/Json.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Which screens a signed-in user's menu tree grants. Id 152 (settings) is always granted.
namespace ZorvMenuPermit {

inline constexpr int settingsMenuId = 152;

// One entry of the side menu: the id a menu tree grants it by and every route it covers, the
// first being the screen it opens on. Listed in menu order, which is also the order a signed-in
// user lands by; the route guard, the landing choice and the side menu all read this one list.
struct MenuSection {
    int id;
    std::vector<const char*> routes;
    const char* landingRoute() const { return routes.front(); }
};
const std::vector<MenuSection>& menuSections();

// Whether this build's route table holds a route. Landing and the guard only ever name routes
// that it holds, so a user is never sent to a screen that is not built.
using RouteHeld = std::function<bool(const QString&)>;
bool heldByRouteTable(const QString& route);

QSet<long long> collectIds(const Json& menuTree);
bool canShow(const Json& menuTree, long long menuId);
std::optional<int> menuIdForRoute(const QString& route);
bool canOpenRoute(const QString& route, const Json& menuTree);
// The first landing route that the tree grants and the table holds; "/setting" as the last resort.
QString firstAllowedRoute(const Json& menuTree, const RouteHeld& held = heldByRouteTable);

}  // namespace ZorvMenuPermit

namespace ZorvAuthGuard {
bool isPublicRoute(const QString& route);
}

namespace ZorvRouteAccess {
// The route to open instead, or none to let `route` open. A null tree means "no menu tree".
// A name the table does not hold never opens: signed out it goes to "/login", signed in to
// the landing route.
std::optional<QString> redirect(const Json& menuTree, const QString& route, const QString& token,
                                const ZorvMenuPermit::RouteHeld& held = ZorvMenuPermit::heldByRouteTable);
}

// The side menu's labels start with a capital letter of any script.
QString capitalizeMenuLabel(const QString& label);
