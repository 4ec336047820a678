#pragma once

#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "modules/inventoryPage/purchasePage/purchaseRefund/PurchaseRefundController.h"
#include "toolkit/Registry.h"

class PurchaseRefundView : public CappedLinePageView {
    Q_OBJECT
public:
    explicit PurchaseRefundView(QWidget* parent = nullptr) : CappedLinePageView(toolkit::find<PurchaseRefundController>(), parent) {}
};
