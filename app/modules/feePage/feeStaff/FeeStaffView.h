#pragma once

#include "modules/feePage/feeStaff/FeeStaffController.h"
#include "modules/sales/breakdown/SaleBreakdownView.h"
#include "toolkit/Registry.h"

class FeeStaffView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit FeeStaffView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<FeeStaffController>(), parent) {}
};
