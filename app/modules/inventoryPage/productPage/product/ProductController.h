#pragma once

#include "modules/inventoryPage/kit/InventoryListController.h"

// "/product": the current shop's production (type 1) and disassembly (type 2) documents, the
// newest 100 of each in two requests, merged newest first under day headers. The type menu and
// the code search work on the loaded documents; a failed load waits for the retry icon.
class ProductController : public InventoryListController {
    Q_OBJECT
public:
    static constexpr int production = 1;
    static constexpr int disassembly = 2;

    static Json listBody(const InventoryListQuery& query);
    static InventoryListRow readRow(const Json& element);
    static QVariant detailArgs(const InventoryListRow& row, const InventoryListController& list);
    // The add button: the type dialog, whose confirm opens the editor of that type.
    static void chooseTypeThenAdd(InventoryListView& view);
    static const InventoryDocKind pageKind;

    explicit ProductController(QObject* parent = nullptr) : InventoryListController(pageKind, parent) {}

    // The type the dialog shows chosen: the last one chosen while the list is open.
    int newDocumentType = production;
};
