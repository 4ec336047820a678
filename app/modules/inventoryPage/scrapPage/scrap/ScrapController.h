#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"

// "/scrap": the current shop's damage reports, the newest 100 in one request, grouped by day in
// the order they arrive and searched by number on the device, case-sensitive.
class ScrapController : public InventoryListController {
    Q_OBJECT
public:
    static const InventoryDocKind pageKind;

    // The list request: page 1 of 100 for the shop, the search never sent.
    static Json listBody(const InventoryListQuery& query);
    // A `ScrapListModel` row; a report without createTime cannot be placed under a day and fails.
    static InventoryListRow readRow(const Json& element);

    explicit ScrapController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getScrapList() { return getList(); }
};
