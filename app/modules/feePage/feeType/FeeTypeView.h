/*
 * Shows the shared breakdown view over the category tip controller, looked up in the registry at
 * construction.
 */
#pragma once

#include "modules/feePage/feeType/FeeTypeController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class FeeTypeView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit FeeTypeView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<FeeTypeController>(), parent) {}
};
