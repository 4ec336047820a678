/*
 * Shows the shared breakdown view over the employee tip controller, which is looked up in the
 * registry at construction.
 */
#pragma once

#include "modules/feePage/feeStaff/FeeStaffController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class FeeStaffView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit FeeStaffView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<FeeStaffController>(), parent) {}
};
