#include "modules/goodsManagement/categoryM/categoryListPage/controllers/CategoryListPageController.h"

#include "http/HttpsClient.h"
#include "modules/goodsManagement/CatalogueRequests.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "utils/input/DoubleTapGuard.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QUuid>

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
    const int movesBefore = m_moveCount;
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/type/goodsTypeList")), params)
        .then(this, [this, movesBefore](const Json& answer) {
            // An order from before a move, or while moves still travel, would undo them on
            // screen; the load after the last answer shows the service's order.
            if (movesBefore != m_moveCount || !m_moves.empty())
                return;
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
    Json body = Json::object();
    body["firstId"] = first.value("typeId", Json());
    body["firstOrderNum"] = first.value("orderNum", Json());
    body["secondId"] = second.value("typeId", Json());
    body["secondOrdersNum"] = second.value("orderNum", Json());
    body["sysTenantId"] = tenantId();

    // The numbers change as the service changes them: the moved category takes the number of
    // the one whose place it takes, and those numbered between the two shift by one towards
    // the number it left.
    const Json from = first.value("orderNum", Json());
    const Json to = second.value("orderNum", Json());
    if (from.is_number_integer() && to.is_number_integer()) {
        const long long a = from.get<long long>();
        const long long b = to.get<long long>();
        for (Json& row : rows) {
            const Json n = row.value("orderNum", Json());
            if (!n.is_number_integer())
                continue;
            const long long v = n.get<long long>();
            if (a < b && v > a && v <= b)
                row["orderNum"] = v - 1;
            else if (a > b && v >= b && v < a)
                row["orderNum"] = v + 1;
        }
        rows[size_t(oldPosition)]["orderNum"] = b;
    }
    Json moved = rows[size_t(oldPosition)];
    rows.erase(rows.begin() + oldPosition);
    rows.insert(rows.begin() + newPosition, moved);
    categoryList = rows;

    ++m_moveCount;
    // Each move is a change of its own: its key goes with it, so it is applied once even when
    // its answer is lost.
    m_moves.push_back({body, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    if (m_moves.size() == 1)
        sendNextMove();
}

void CategoryListPageController::sendNextMove()
{
    PostOptions options;
    options.data = m_moves.front().body;
    options.idempotencyKey = m_moves.front().key;
    HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/type/sortGoodsType")), std::move(options))
        .then(this, [this](const Json&) {
            m_moves.pop_front();
            if (!m_moves.empty())
                sendNextMove();
            else
                getDBData();
        });
}

void CategoryListPageController::reloadAfter(Future<QVariant> closed)
{
    closed.then(this, [this](const QVariant&) { getDBData(); });
}

void CategoryListPageController::addCategory()
{
    if (!DoubleTapGuard::allows())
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
