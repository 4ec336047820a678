/*
 * Builds the loss list page by handing the LoseController from toolkit::find to the shared list
 * view.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/losePage/lose/LoseController.h"
#include "toolkit/Registry.h"

class LoseView : public InventoryListView {
    Q_OBJECT
public:
    explicit LoseView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<LoseController>(), parent) {}
};
