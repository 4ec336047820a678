/*
 * Connects the shared inventory list view to the registered StocktakingController, which must be
 * in the registry before construction.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/stocktakingPage/stocktaking/StocktakingController.h"
#include "toolkit/Registry.h"

class StocktakingView : public InventoryListView {
    Q_OBJECT
public:
    explicit StocktakingView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<StocktakingController>(), parent) {}
};
