#pragma once

#include "toolkit/Navigator.h"

// The one guard of every route: public routes open, everything else needs a token and a menu
// tree that grants the route's menu id.
class ZorvRouteMiddleware : public toolkit::RouteMiddleware {
public:
    std::optional<QString> redirect(const QString& route) override;
};
