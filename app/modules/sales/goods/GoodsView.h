/*
 * Puts the shared breakdown page on the item controller, which the registry has to provide.
 */
#pragma once

#include "modules/sales/goods/GoodsController.h"
#include "toolkit/Registry.h"
#include "widget/statistics/SaleBreakdownView.h"

class GoodsView : public SaleBreakdownView {
    Q_OBJECT
public:
    explicit GoodsView(QWidget* parent = nullptr) : SaleBreakdownView(toolkit::find<GoodsController>(), parent) {}
};
