/*
 * Decides which route a user may open and where to send them otherwise, from the menu tree and the
 * token. The section table drives both answers: flattened, it gives the id a route needs, and read
 * in order, it gives the landing route. The tree itself is reduced to a flat set of ids before any
 * comparison. The redirect check at the end combines these with the public routes and the test for
 * routes that are held.
 */
#include "services/session/ZorvMenuPermit.h"

#include "toolkit/Navigator.h"

#include <QHash>


namespace {

const QStringList kPublicRoutes = {
    QStringLiteral("/start"),         QStringLiteral("/login"),     QStringLiteral("/reset-password"),
    QStringLiteral("/register"),      QStringLiteral("/first-login"), QStringLiteral("/terms-of-service"),
    QStringLiteral("/check-phone"),   QStringLiteral("/select-country"),
};

// Built once, on first use. Were a route listed under two sections, the later one would win,
// because insert replaces the earlier id.
const QHash<QString, int>& routeMenuIds()
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> m;
        for (const ZorvMenuPermit::MenuSection& section : ZorvMenuPermit::menuSections()) {
            for (const char* r : section.routes)
                m.insert(QString::fromLatin1(r), section.id);
        }
        return m;
    }();
    return ids;
}

// Gathers ids from all levels into one set, so nesting and duplicates no longer matter: an element
// with id 144 whose child has id 7 gives {144, 7}. A child still counts when its parent has no
// usable id. Anything but an array, such as a null tree, adds nothing.
void walk(const Json& list, QSet<long long>& ids)
{
    if (!list.is_array())
        return;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        auto id = element.find("id");
        if (id != element.end()) {
            if (const std::optional<long long> n = JsonUtil::integerValue(*id, true))
                ids.insert(*n);
        }
        auto children = element.find("menuDtoList");
        if (children != element.end() && children->is_array())
            walk(*children, ids);
    }
}

}  // namespace

namespace ZorvMenuPermit {

const std::vector<MenuSection>& menuSections()
{
    // Settings has to stay last: it is granted to everyone, so wherever its route is held, no
    // section placed after it could become the landing choice.
    static const std::vector<MenuSection> sections = {
        {144, {"/sale", "/goods", "/category", "/staff", "/discount"}},
        {145, {"/no-pay-order-list", "/no-pay-order-detail", "/no-pay-good-detail"}},
        {146, {"/paid-order-list", "/paid-order-detail"}},
        {147, {"/exceptional-invoice-list", "/exceptional-invoice-detail"}},
        {148, {"/item"}},
        {139, {"/goods-index-page", "/goods-list-page", "/edit-goods-page", "/edit-goods-price-page",
               "/ingredient-list-page", "/edit-ingredient-page", "/category-list-page", "/edit-category-page"}},
        {149, {"/fee", "/fee-staff", "/fee-type"}},
        {150, {"/query-duty", "/staff-duty", "/duty-detail"}},
        {151, {"/inventroy", "/purchase", "/purchase-add", "/purchase-goods-add", "/purchase-detail",
               "/purchase-refund", "/purchase-accept", "/supplier", "/supplier-add", "/supplier-detail",
               "/allocate", "/allocate-detail", "/allocate-accept", "/allocate-add", "/allocate-good-add",
               "/warehousing", "/warehousing-detail", "/warehousing-add", "/warehousing-good-add", "/scrap",
               "/scrap-detail", "/scrap-add", "/scrap-good-add", "/scrap-good-detail", "/lose", "/lose-detail",
               "/lose-add", "/lose-good-add", "/stocktaking", "/stocktaking-detail", "/stocktaking-add",
               "/stocktaking-good-add", "/product", "/product-new", "/product-add", "/product-detail"}},
        {settingsMenuId, {"/setting", "/account", "/service", "/service-add-or-change", "/service-comment",
                          "/service-comment-add", "/software-information"}},
    };
    return sections;
}

QSet<long long> collectIds(const Json& menuTree)
{
    QSet<long long> ids;
    walk(menuTree, ids);
    return ids;
}

bool canShow(const Json& menuTree, long long menuId)
{
    return menuId == settingsMenuId || collectIds(menuTree).contains(menuId);
}

std::optional<int> menuIdForRoute(const QString& route)
{
    auto it = routeMenuIds().constFind(route);
    if (it == routeMenuIds().constEnd())
        return std::nullopt;
    return *it;
}

bool canOpenRoute(const QString& route, const Json& menuTree)
{
    const auto id = menuIdForRoute(route);
    // A route that no section lists needs no grant, so a new screen is restricted by the menu only
    // once its route is in the section table.
    return !id || canShow(menuTree, *id);
}

bool heldByRouteTable(const QString& route)
{
    return toolkit::Navigator::instance().route(route) != nullptr;
}

QString firstAllowedRoute(const Json& menuTree, const RouteHeld& held)
{
    const QSet<long long> ids = collectIds(menuTree);
    for (const MenuSection& section : menuSections()) {
        const QString name = QString::fromLatin1(section.landingRoute());
        // Ids are collected once above instead of walking the tree again for each section through
        // canShow. An empty `held` accepts every name.
        if ((section.id == settingsMenuId || ids.contains(section.id)) && (!held || held(name)))
            return name;
    }
    // Reached only when no granted landing route is held, "/setting" included, so this answer is
    // given without asking `held`.
    return QStringLiteral("/setting");
}

}  // namespace ZorvMenuPermit

namespace ZorvAuthGuard {
bool isPublicRoute(const QString& route)
{
    // Matches the whole text, so a route with anything appended is not public; an empty route is.
    return route.isEmpty() || kPublicRoutes.contains(route);
}
}  // namespace ZorvAuthGuard

namespace ZorvRouteAccess {
std::optional<QString> redirect(const Json& menuTree, const QString& route, const QString& token,
                                const ZorvMenuPermit::RouteHeld& held)
{
    // Stands before the public check, so a public name that is not held is redirected too.
    if (held && !held(route))
        return token.isEmpty() ? QStringLiteral("/login") : ZorvMenuPermit::firstAllowedRoute(menuTree, held);
    if (ZorvAuthGuard::isPublicRoute(route))
        return std::nullopt;
    if (token.isEmpty())
        return QStringLiteral("/login");
    // With a tree of only id 145, "/sale" needs 144 and is redirected to "/no-pay-order-list" if
    // that is held. A null or empty tree skips this block, and then, even with a token, only
    // "/setting" opens among the routes that are not public.
    if (menuTree.is_array() && !menuTree.empty()) {
        if (ZorvMenuPermit::canOpenRoute(route, menuTree))
            return std::nullopt;
        return ZorvMenuPermit::firstAllowedRoute(menuTree, held);
    }
    if (route == QLatin1String("/setting"))
        return std::nullopt;
    return QStringLiteral("/login");
}
}  // namespace ZorvRouteAccess

// Raises the first letter found, not the first character: "3d view" becomes "3D view". A label
// without letters comes back unchanged.
QString capitalizeMenuLabel(const QString& label)
{
    for (int i = 0; i < label.size(); ++i) {
        // A character above 0xFFFF takes two QChars, which must be joined before the letter test;
        // an unpaired half is tested as it stands.
        const char32_t cp = label.at(i).isHighSurrogate() && i + 1 < label.size()
            ? QChar::surrogateToUcs4(label.at(i), label.at(i + 1))
            : label.at(i).unicode();
        const int width = cp > 0xFFFF ? 2 : 1;
        if (QChar::isLetter(cp)) {
            // Converts a string rather than a single QChar, so both halves of a pair are raised
            // together and the result may be longer than the input.
            return label.left(i) + label.mid(i, width).toUpper() + label.mid(i + width);
        }
        // The loop adds one itself, so this skips the second half of a pair that was not a letter.
        i += width - 1;
    }
    return label;
}
