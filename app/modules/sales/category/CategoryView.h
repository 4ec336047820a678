/*
 * Puts the shared breakdown page on the category controller, which the registry has to provide.
 */
#pragma once

#include "modules/sales/category/CategoryController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class CategoryView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit CategoryView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<CategoryController>(), parent) {}
};
