#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <deque>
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
    // list. The move applies to the list as the screen shows it, which takes the new order at
    // once, order numbers included (the moved category takes the number of the one whose place
    // it takes, those in between shift by one, as the service renumbers them). The service
    // hears of the moves one at a time, in the order they were made, each with the numbers the
    // screen showed when it was made; once the last one is answered, whatever it says, the list
    // is loaded again and shows the service's order.
    void sortDate(int oldPosition, int newPosition);
    // The editor in create mode (guarded) or for a row; the list reloads when it closes.
    void addCategory();
    void openRow(int row);
    // Reloads the list when the editor, opened by the caller, closes.
    void reloadAfter(Future<QVariant> closed);

    Json tenantId() const;

private:
    void sendNextMove();

    struct Move {
        Json body;
        QString key;  // its Idempotency-Key
    };
    std::deque<Move> m_moves;  // the moves not yet answered, the one in flight first
    int m_moveCount = 0;       // moves made so far: a load sent before the last one is stale
};
