/*
 * Loads the modifier groups of the current tenant and shop and opens the editor for a new or an
 * existing one. getDBData() reduces each group of the answer to a small entry through entryOf()
 * and publishes the result in `batchList`; openRow() hands such an entry to the editor. Both ways
 * into the editor pass through reloadAfter(), so the list picks up changes by loading again, not
 * by patching its rows.
 */
#include "modules/goodsManagement/ingredient/ingredientListPage/controllers/IngredientListPageController.h"

#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "modules/goodsManagement/ingredient/editIngredientPage/controllers/EditIngredientPageController.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"

#include <QStringList>

IngredientListPageController::IngredientListPageController(QObject* parent) : toolkit::Controller(parent) {}

void IngredientListPageController::onInit()
{
    // Has to come before the load, which reads the tenant and the shop through this pointer.
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    initData();
}

// An array of "Milk" and "Soy" gives "Milk,Soy"; a value that is not an array, such as null, gives
// an empty line.
QString IngredientListPageController::detailLine(const Json& detailName)
{
    QStringList names;
    if (detailName.is_array())
        for (const Json& name : detailName)
            names << JsonUtil::displayText(name);
    return names.join(QLatin1Char(','));
}

// A key the group lacks is stored as null, so an entry has the same four keys whatever the service
// sent.
Json IngredientListPageController::entryOf(const Json& group)
{
    Json entry = Json::object();
    entry["id"] = group.value("id", Json());
    entry["name"] = group.value("name", Json());
    entry["batching_detail_name"] = detailLine(group.value("detailName", Json())).toStdString();
    entry["orderNum"] = group.value("orderNum", Json());
    return entry;
}

Future<Done> IngredientListPageController::getDBData()
{
    Json params = Json::object();
    params["sysTenantId"] = CatalogueRequests::tenantId(homeController);
    params["shopId"] = CatalogueRequests::saleShopId(homeController);
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/batching/batchingList")), params)
        .then(this, [this](const Json& answer) {
            // A failed load keeps the rows shown.
            auto groups = CatalogueRequests::listOrToast(answer);
            if (!groups)
                return;
            // The rows are collected first and assigned once, so observers never see a half-filled
            // list.
            std::vector<Json> rows;
            for (const Json& group : *groups)
                rows.push_back(entryOf(group));
            batchList = rows;
        });
}

void IngredientListPageController::reloadAfter(Future<QVariant> closed)
{
    // The editor's result is ignored: the list reloads even when the user left without saving.
    closed.then(this, [this](const QVariant&) { getDBData(); });
}

void IngredientListPageController::addBatch()
{
    if (!DoubleTapGuard::allows())
        return;
    if (toolkit::Registry::instance().isRegistered<EditIngredientPageController>())
        return;
    reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-ingredient-page")));
}

void IngredientListPageController::openRow(int row)
{
    const auto& rows = batchList();
    // A row outside the current list opens nothing.
    if (row < 0 || row >= int(rows.size()))
        return;
    reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-ingredient-page"), QVariant::fromValue(rows[size_t(row)])));
}
