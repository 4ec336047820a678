#pragma once

#include "modules/sales/breakdown/SaleBreakdownView.h"
#include "modules/sales/staff/StaffController.h"
#include "toolkit/Registry.h"

class StaffView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit StaffView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<StaffController>(), parent) {}
};
