#pragma once

#include "toolkit/Json.h"

#include <QSet>
#include <QString>

#include <optional>

// Which screens a signed-in user's menu tree grants. Id 152 (settings) is always granted.
namespace ZorvMenuPermit {

inline constexpr int settingsMenuId = 152;

QSet<long long> collectIds(const Json& menuTree);
bool canShow(const Json& menuTree, long long menuId);
std::optional<int> menuIdForRoute(const QString& route);
bool canOpenRoute(const QString& route, const Json& menuTree);
QString firstAllowedRoute(const Json& menuTree);

}  // namespace ZorvMenuPermit

namespace ZorvAuthGuard {
bool isPublicRoute(const QString& route);
}

namespace ZorvRouteAccess {
// The route to open instead, or none to let `route` open. A null tree means "no menu tree".
std::optional<QString> redirect(const Json& menuTree, const QString& route, const QString& token);
}

// The side menu's labels start with a capital letter of any script.
QString capitalizeMenuLabel(const QString& label);
