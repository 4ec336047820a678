#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"

// "/allocate": the current shop's transfers both ways (first the ones it sent, then the ones it
// was sent, up to 100 each), merged newest first under day headers, filtered by status and
// searched by code on the device.
class AllocateController : public InventoryListController {
    Q_OBJECT
public:
    static const InventoryDocKind pageKind;

    explicit AllocateController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getAllocateList() { return getList(); }

    // The request body of one direction: part 0 the transfers the shop sent, part 1 those it was sent.
    static Json listBody(const InventoryListQuery& query);
    // One transfer of the answer: id, code, status and createTime (a number is required).
    static InventoryListRow readRow(const Json& element);
    // "yyyy-MM-dd " and the weekday: the day a transfer is listed under.
    static QString changeTime(qint64 seconds);
};
