/*
 * Shows the shared capped-line screen for PurchaseAcceptController, which PurchaseAcceptBinding
 * has to register before this view is constructed.
 */
#pragma once

#include "modules/inventoryPage/CappedLineScreen.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptController.h"
#include "toolkit/Registry.h"

class PurchaseAcceptView : public CappedLineScreen {
    Q_OBJECT
public:
    explicit PurchaseAcceptView(QWidget* parent = nullptr) : CappedLineScreen(toolkit::find<PurchaseAcceptController>(), parent) {}
};
