/*
 * Collects the session's token and menu tree for a navigation and leaves the decision to
 * ZorvRouteAccess::redirect, whose empty result lets the route open.
 */
#include "routes/ZorvRouteMiddleware.h"

#include "services/session/HomeController.h"
#include "services/session/ZorvMenuPermit.h"
#include "toolkit/Registry.h"

std::optional<QString> ZorvRouteMiddleware::redirect(const QString& route)
{
    try {
        HomeController* home = toolkit::Registry::instance().tryFind<HomeController>();
        // Without a HomeController there is no session, so the null tree and empty token stand for
        // nobody signed in.
        if (!home)
            return ZorvRouteAccess::redirect(Json(), route, QString());
        // The token may exist before userDetail does; the tree is then null while the real token
        // is still passed on.
        const Json menus = home->userDetail ? home->userDetail->menuDtoList : Json();
        return ZorvRouteAccess::redirect(menus, route, home->token);
    } catch (...) {
        // The guard never fails a navigation: decide as if nobody were signed in.
        return ZorvRouteAccess::redirect(Json(), route, QString());
    }
}
