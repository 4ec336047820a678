#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"
#include "modules/inventoryPage/kit/StockChangeDocs.h"

// "/lose": the current shop's losses (stock changes of type 2), the newest 100 in one request,
// grouped by day in the order they arrive and searched by code on the device, case-sensitive.
class LoseController : public InventoryListController {
    Q_OBJECT
public:
    static inline const InventoryDocKind pageKind {
        .route = "/lose",
        .listPath = StockChangeDocs::listPath,
        .listBody = &StockChangeDocs::listBodyOfType<2>,
        .readRow = &StockChangeDocs::readRow,
        .titleKey = "报丢",
        .searchHintKey = "搜索10",
        .pullMs = 3000,
        .editorRoute = "/lose-add",
        .detailRoute = "/lose-detail",
        .detailIdKey = "loseId",
        .rowTapGuarded = false,
        .addGuarded = false,
        .afterEditor = InventoryDocKind::AfterEditor::Reload,
        .flavour = InventoryDocKind::Flavour::LoadedAtOnce,
        .wholeListSize = 100,
        // A load shows all its reports even while a search text stands; the next change of
        // the field filters again.
        .searchAfterLoad = false,
        // An empty list is no scrolling list: the shop icon or a saved report loads it again.
        .pullWhenEmpty = false,
    };

    explicit LoseController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    Future<Done> getLoseList() { return getList(); }
};
