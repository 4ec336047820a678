/*
 * Switches the catalogue between its sections and looks after the list controllers that the
 * landscape pane shows. Portrait tiles go through openSection, which also opens a route, while the
 * landscape menu goes through chooseSection, which stays on the page. Both end in changePage,
 * where the pane's old controller is dropped before `mode` changes. onInit has to run while the
 * route is being built, since the owner it stores is used for later registrations.
 */
#include "modules/goodsManagement/goodsIndexPage/controllers/GoodsIndexPageController.h"

#include "modules/goodsManagement/CatalogueLayout.h"
#include "modules/goodsManagement/categoryM/categoryListPage/controllers/CategoryListPageController.h"
#include "modules/goodsManagement/goodsListPage/controllers/GoodsListPageController.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"
#include "modules/goodsManagement/ingredient/ingredientListPage/controllers/IngredientListPageController.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"

GoodsIndexPageController::GoodsIndexPageController(QObject* parent) : toolkit::Controller(parent) {}

void GoodsIndexPageController::onInit()
{
    auto& registry = toolkit::Registry::instance();
    homeController = registry.tryFind<HomeController>();
    // Created while its route is being built: that route owns what it registers later.
    m_owner = registry.currentOwner();
    // A page opened in portrait skips this; the landscape layout calls registerPanes itself once
    // it is in use.
    if (!CatalogueLayout::windowIsPortrait())
        registerPanes();
}

// The flag makes repeated calls harmless, and it also tells changePage whether the pane has
// controllers to discard. The stored owner is passed explicitly because the call may come long
// after the route was built.
void GoodsIndexPageController::registerPanes()
{
    if (m_panesRegistered)
        return;
    m_panesRegistered = true;
    auto& registry = toolkit::Registry::instance();
    registry.lazyPut<GoodsListPageController>([] { return new GoodsListPageController; }, false, m_owner);
    registry.lazyPut<CategoryListPageController>([] { return new CategoryListPageController; }, false, m_owner);
    registry.lazyPut<IngredientListPageController>([] { return new IngredientListPageController; }, false, m_owner);
}

// The removal comes before the assignment to `mode`, so whatever reacts to the new mode looks up a
// fresh controller and not the old one. Items and Prices share one controller type, so going from
// Items to Prices replaces it as well.
void GoodsIndexPageController::changePage(int newMode)
{
    auto& registry = toolkit::Registry::instance();
    if (newMode == Items || newMode == Prices) {
        // Only the pane's own instance: a list route's controller is its route's business.
        if (m_panesRegistered)
            registry.remove<GoodsListPageController>();
    } else if (newMode == Categories && m_panesRegistered) {
        registry.remove<CategoryListPageController>();
    } else if (newMode == Modifiers && m_panesRegistered) {
        registry.remove<IngredientListPageController>();
    }
    mode = newMode;
}

// Items and Prices share the goods list route; the list tells them apart by `mode`, not by the
// path.
QString GoodsIndexPageController::routeOf(int sectionMode)
{
    switch (sectionMode) {
    case Categories:
        return QStringLiteral("/category-list-page");
    case Modifiers:
        return QStringLiteral("/ingredient-list-page");
    default:
        return QStringLiteral("/goods-list-page");
    }
}

bool GoodsIndexPageController::hasSection(int sectionMode)
{
    return toolkit::Navigator::instance().route(routeOf(sectionMode)) != nullptr;
}

void GoodsIndexPageController::openSection(int sectionMode)
{
    // A route the table lacks opens nothing (a test may build only some of the screens).
    if (!hasSection(sectionMode))
        return;
    // Items is exempt because it is the resting mode: at the index `mode` is already Items, so the
    // test would refuse every tap on that tile. With Categories open, a second tap on Categories
    // stops here.
    if (sectionMode != Items && mode() == sectionMode)
        return;
    if (!DoubleTapGuard::allows())
        return;
    changePage(sectionMode);
    // The mode is set before navigating so the opened list can read it, and it goes back to Items
    // when the route closes.
    toolkit::Navigator::instance().toNamed(routeOf(sectionMode)).then(this, [this](const QVariant&) { changePage(Items); });
}

void GoodsIndexPageController::chooseSection(int sectionMode)
{
    if (sectionMode == mode() || !hasSection(sectionMode))
        return;
    changePage(sectionMode);
}

// Handles Categories and Modifiers. The editor is opened inside the call on the list, so without a
// list controller no editor appears that would have nothing to reload.
void GoodsIndexPageController::addInPane()
{
    if (!DoubleTapGuard::allows())
        return;
    // The pane's list opens its editor in create mode and reloads when the editor closes.
    auto& registry = toolkit::Registry::instance();
    if (mode() == Categories) {
        if (auto* list = registry.tryFind<CategoryListPageController>())
            list->reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-category-page")));
    } else if (mode() == Modifiers) {
        // As the list's own add: never a second editor while one is open.
        auto* list = registry.tryFind<IngredientListPageController>();
        if (list && !registry.isRegistered<EditIngredientPageController>())
            list->reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-ingredient-page")));
    }
}
