#include "modules/goodsManagement/categoryM/categoryListPage/controllers/CategoryListPageController.h"

#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/MyUtils.h"
#include "utils/ZorvRequestResult.h"

CategoryListPageController::CategoryListPageController(QObject* parent) : toolkit::Controller(parent) {}

void CategoryListPageController::onInit()
{
    homeController = toolkit::Registry::instance().tryFind<HomeController>();
    getDBData();
}

Json CategoryListPageController::tenantId() const
{
    return CatalogueRequests::tenantId(homeController);
}

Future<Done> CategoryListPageController::getDBData()
{
    Json params = Json::object();
    params["sysTenantId"] = tenantId();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/type/goodsTypeList")), params)
        .then(this, [this](const Json& answer) {
            // A failed load keeps the rows shown.
            if (auto rows = CatalogueRequests::listOrToast(answer))
                categoryList = *rows;
        });
}

void CategoryListPageController::sortDate(int oldPosition, int newPosition)
{
    std::vector<Json> rows = categoryList();
    const int count = int(rows.size());
    if (oldPosition < 0 || oldPosition >= count || newPosition < 0 || newPosition > count)
        return;
    if (newPosition > oldPosition)
        --newPosition;
    if (newPosition == oldPosition)
        return;
    const Json first = rows[size_t(oldPosition)];
    const Json second = rows[size_t(newPosition)];
    rows.erase(rows.begin() + oldPosition);
    rows.insert(rows.begin() + newPosition, first);
    categoryList = rows;

    Json body = Json::object();
    body["firstId"] = first.value("typeId", Json());
    body["firstOrderNum"] = first.value("orderNum", Json());
    body["secondId"] = second.value("typeId", Json());
    body["secondOrdersNum"] = second.value("orderNum", Json());
    body["sysTenantId"] = tenantId();
    PostOptions options;
    options.data = body;
    HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/type/sortGoodsType")), std::move(options))
        .then(this, [this](const Json&) { getDBData(); });
}

void CategoryListPageController::reloadAfter(Future<QVariant> closed)
{
    closed.then(this, [this](const QVariant&) { getDBData(); });
}

void CategoryListPageController::addCategory()
{
    if (!MyUtils::preventDoubleTap())
        return;
    reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-category-page")));
}

void CategoryListPageController::openRow(int row)
{
    const auto& rows = categoryList();
    if (row < 0 || row >= int(rows.size()))
        return;
    reloadAfter(toolkit::Navigator::instance().toNamed(QStringLiteral("/edit-category-page"), QVariant::fromValue(rows[size_t(row)])));
}
