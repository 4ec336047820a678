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
    const int load = ++m_loadCount;
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/app/goods/type/goodsTypeList")), params)
        .then(this, [this, movesBefore, load](const Json& answer) {
            // An answer overtaken by a newer load is stale.
            if (load < m_lastLoadTaken)
                return;
            const bool waiting = m_movesWaitForLoad != 0 && load >= m_movesWaitForLoad;
            // A failed load keeps the rows shown; moves still waiting cannot be sent with numbers
            // the service gave, so they are given up, and the rows show the service's last order.
            const auto rows = CatalogueRequests::listOrToast(answer);
            if (!rows) {
                if (waiting) {
                    m_moves.clear();
                    m_movesWaitForLoad = 0;
                    if (!m_serviceRows.empty())
                        categoryList = m_serviceRows;
                }
                return;
            }
            m_lastLoadTaken = load;
            m_serviceRows = *rows;
            if (waiting) {
                m_movesWaitForLoad = 0;
                if (!m_moves.empty()) {
                    sendNextMove();
                    return;
                }
            }
            // An order from before a move, or while moves still travel, would undo them on
            // screen; the load after the last answer shows the service's order.
            if (movesBefore != m_moveCount || !m_moves.empty() || m_movesWaitForLoad != 0)
                return;
            categoryList = *rows;
        });
}

std::optional<Json> CategoryListPageController::moveBody(const Json& firstId, const Json& secondId) const
{
    auto listed = [this](const Json& id) -> const Json* {
        for (const Json& row : m_serviceRows)
            if (row.value("typeId", Json()) == id)
                return &row;
        return nullptr;
    };
    const Json* first = listed(firstId);
    const Json* second = listed(secondId);
    if (!first || !second)
        return std::nullopt;
    Json body = Json::object();
    body["firstId"] = firstId;
    body["firstOrderNum"] = first->value("orderNum", Json());
    body["secondId"] = secondId;
    body["secondOrdersNum"] = second->value("orderNum", Json());
    body["sysTenantId"] = tenantId();
    return body;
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
    const Json firstId = rows[size_t(oldPosition)].value("typeId", Json());
    const Json secondId = rows[size_t(newPosition)].value("typeId", Json());
    Json moved = rows[size_t(oldPosition)];
    rows.erase(rows.begin() + oldPosition);
    rows.insert(rows.begin() + newPosition, moved);
    categoryList = rows;

    ++m_moveCount;
    // Each move is a change of its own: its key goes with it, so it is applied once even when
    // its answer is lost.
    m_moves.push_back({firstId, secondId, QUuid::createUuid().toString(QUuid::WithoutBraces)});
    if (!m_moveInFlight && m_movesWaitForLoad == 0)
        sendNextMove();
}

void CategoryListPageController::sendNextMove()
{
    while (!m_moves.empty()) {
        const std::optional<Json> body = moveBody(m_moves.front().firstId, m_moves.front().secondId);
        if (body) {
            PostOptions options;
            options.data = *body;
            options.idempotencyKey = m_moves.front().key;
            m_moveInFlight = true;
            HttpsClient::post(HttpsClient::address(QStringLiteral("/m/app/goods/type/sortGoodsType")), std::move(options))
                .then(this, [this](const Json&) {
                    m_moveInFlight = false;
                    m_moves.pop_front();
                    // The next move waits for the numbers the service gives after this one.
                    m_movesWaitForLoad = m_loadCount + 1;
                    getDBData();
                });
            return;
        }
        // A category the service no longer lists cannot be moved.
        m_moves.pop_front();
    }
    // Nothing left to send: the service's order as last listed.
    categoryList = m_serviceRows;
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
