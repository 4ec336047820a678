#pragma once

#include "modules/feePage/feeType/FeeTypeController.h"
#include "modules/sales/breakdown/SaleBreakdownView.h"
#include "toolkit/Registry.h"

class FeeTypeView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit FeeTypeView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<FeeTypeController>(), parent) {}
};
