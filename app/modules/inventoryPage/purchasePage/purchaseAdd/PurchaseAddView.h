#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"

class PurchaseAddController;

// "/purchase-add" on the stock editor's screen: the supplier menu, the two days and the remark
// above the lines; each line with its stock and quantity on order, quantity, price and amount;
// the order total under them.
class PurchaseAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit PurchaseAddView(QWidget* parent = nullptr);

    // Opens the date picker of the purchase day (or the expected day).
    static void pickDay(PurchaseAddController* c, bool purchaseDay);

private:
    static InventoryEditorParts parts(PurchaseAddController* c);
};
