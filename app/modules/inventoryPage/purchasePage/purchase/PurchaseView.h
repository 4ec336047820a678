/*
 * Shows the shared inventory list screen for PurchaseController, which PurchaseBinding has to
 * register before this view is constructed.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseController.h"
#include "toolkit/Registry.h"

class PurchaseView : public InventoryListView {
    Q_OBJECT
public:
    explicit PurchaseView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<PurchaseController>(), parent) {}
};
