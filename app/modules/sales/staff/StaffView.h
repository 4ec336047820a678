/*
 * Shows the shared breakdown page, driven by the registered StaffController, with nothing added
 * here.
 */
#pragma once

#include "modules/sales/staff/StaffController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class StaffView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit StaffView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<StaffController>(), parent) {}
};
