#pragma once

#include "modules/inventoryPage/kit/CappedLinePageView.h"
#include "modules/inventoryPage/purchasePage/purchaseAccept/PurchaseAcceptController.h"
#include "toolkit/Registry.h"

class PurchaseAcceptView : public CappedLinePageView {
    Q_OBJECT
public:
    explicit PurchaseAcceptView(QWidget* parent = nullptr) : CappedLinePageView(toolkit::find<PurchaseAcceptController>(), parent) {}
};
