#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QVariant>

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
    // list. The list shows the new order at once and tells the service which two categories
    // met; when the service answers, whatever it says, the list is loaded again so that the
    // screen shows the service's order and the next move sends current order numbers.
    void sortDate(int oldPosition, int newPosition);
    // The editor in create mode (guarded) or for a row; the list reloads when it closes.
    void addCategory();
    void openRow(int row);
    // Reloads the list when the editor, opened by the caller, closes.
    void reloadAfter(Future<QVariant> closed);

    Json tenantId() const;
};
