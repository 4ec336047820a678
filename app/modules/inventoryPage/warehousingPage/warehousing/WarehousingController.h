/*
 * Sets the shared inventory list up for goods receipts by data alone: the constructor hands
 * pageKind to the base class, and the named methods forward to getList() and loadMore().
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"
#include "modules/inventoryPage/kit/StockChangeDocs.h"

// "/warehousing": the current shop's goods receipts (stock changes of type 1).
class WarehousingController : public InventoryListController {
    Q_OBJECT
public:
    // The 1 in listBodyOfType matches docType in WarehousingAddController::pageKind, and
    // detailIdKey matches idKey in WarehousingDetailController::pageKind; change each pair
    // together.
    static inline const InventoryDocKind pageKind {
        .route = "/warehousing",
        .listPath = StockChangeDocs::listPath,
        .listBody = &StockChangeDocs::listBodyOfType<1>,
        .readRow = &StockChangeDocs::readRow,
        .titleKey = "入库",
        .searchHintKey = "搜索6",
        .pullMs = 3000,
        .editorRoute = "/warehousing-add",
        .detailRoute = "/warehousing-detail",
        .detailIdKey = "warehousingId",
        .rowTapGuarded = false,
        .addGuarded = false,
        .afterEditor = InventoryDocKind::AfterEditor::ReloadTwice,
    };

    explicit WarehousingController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getWarehousingList() { return getList(); }
    Future<Done> loadMoreWarehousingList() { return loadMore(); }
};
