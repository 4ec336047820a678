/*
 * Puts the shared breakdown page on the discount controller, which the registry has to provide.
 */
#pragma once

#include "modules/sales/discount/DiscountController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class DiscountView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit DiscountView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<DiscountController>(), parent) {}
};
