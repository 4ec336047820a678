/*
 * Puts the shared goods picker view over the stock count's controller, found in the registry, so
 * the binding has to register first.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddController.h"
#include "toolkit/Registry.h"

class StocktakingGoodAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit StocktakingGoodAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<StocktakingGoodAddController>(), parent) {}
};
