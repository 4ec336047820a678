#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <deque>
#include <optional>
#include <vector>

class HomeController;

// "/category-list-page" and the index's categories pane: the tenant's categories in the
// service's order, put in another order by moving a row. Each entry is kept as the service sent
// it and handed unchanged to the category editor.
class CategoryListPageController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit CategoryListPageController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    Rx<std::vector<Json>> categoryList;

    void onInit() override;
    Future<Done> getDBData();
    // A move reported as (old, new), the new position counted with the moved row still in the
    // list. The screen takes the new order at once. The service hears of the moves one at a
    // time, in the order they were made, each as "this category to the place of that one" with
    // the order numbers the service itself gave them: after each move's answer, whatever it
    // says, the list is loaded again before the next move is sent, and once the last one is
    // answered that load shows the service's order.
    void sortDate(int oldPosition, int newPosition);
    // The editor in create mode (guarded) or for a row; the list reloads when it closes.
    void addCategory();
    void openRow(int row);
    // Reloads the list when the editor, opened by the caller, closes.
    void reloadAfter(Future<QVariant> closed);

    Json tenantId() const;

private:
    void sendNextMove();

    // A move's body from the categories as the service last listed them; none when either of
    // the two is no longer listed.
    std::optional<Json> moveBody(const Json& firstId, const Json& secondId) const;

    struct Move {
        Json firstId;   // the moved category
        Json secondId;  // the one whose place it takes
        QString key;    // its Idempotency-Key
    };
    std::deque<Move> m_moves;    // the moves not yet answered, the one in flight (if any) first
    bool m_moveInFlight = false;
    int m_moveCount = 0;         // moves made so far: a load sent before the last one is stale
    int m_loadCount = 0;         // loads started so far
    int m_lastLoadTaken = 0;     // the newest load whose rows were taken
    // The first load whose answer may give the next move its numbers: one sent after the last
    // move's answer (0: no move waits).
    int m_movesWaitForLoad = 0;
    std::vector<Json> m_serviceRows;  // the categories as the service last listed them
};
