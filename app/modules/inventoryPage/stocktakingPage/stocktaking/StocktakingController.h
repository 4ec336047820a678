#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"

// "/stocktaking": the current shop's stock counts, the newest 100 in one request, filtered by
// status and searched by code on the device.
class StocktakingController : public InventoryListController {
    Q_OBJECT
public:
    static const InventoryDocKind pageKind;

    explicit StocktakingController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getStockList() { return getList(); }

    // The list request's body, in the service's key order (the search and status stay local).
    static Json listBody(const InventoryListQuery& query);
    // A `StockListModel` row; a row without createTime cannot be placed under a day and fails.
    static InventoryListRow readRow(const Json& element);
};
