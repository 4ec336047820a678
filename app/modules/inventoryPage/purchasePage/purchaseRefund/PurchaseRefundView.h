/*
 * Puts the capped line screen on the return controller found in the registry, which has to be
 * registered before construction.
 */
#pragma once

#include "modules/inventoryPage/CappedLineScreen.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"
#include "toolkit/Registry.h"

class PurchaseRefundView : public CappedLineScreen {
    Q_OBJECT
public:
    explicit PurchaseRefundView(QWidget* parent = nullptr) : CappedLineScreen(toolkit::find<PurchaseRefundController>(), parent) {}
};
