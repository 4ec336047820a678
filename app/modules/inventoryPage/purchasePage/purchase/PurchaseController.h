#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"

// "/purchase": the current shop's purchase orders in pages of 50, grouped by purchase day newest
// first, narrowed by status and a search text; a closed detail reloads every page loaded so far in
// one request.
class PurchaseController : public InventoryListController {
    Q_OBJECT
public:
    static const InventoryDocKind pageKind;

    explicit PurchaseController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getPurchaseList() { return getList(); }
    Future<Done> loadMorePurchaseList() { return loadMore(); }
    void onStatusFilterChanged(int value) { chooseStatus(value); }

    // The list request body in the service's key order.
    static Json listBody(const InventoryListQuery& query);
    // A `PurchaseListModel` row under its purchase day; a row without one goes last.
    static InventoryListRow readRow(const Json& element);
    // The detail's arguments: the order and the user.
    static QVariant detailArgs(const InventoryListRow& row, const InventoryListController& list);
};
