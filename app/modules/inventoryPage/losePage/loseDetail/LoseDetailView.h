/*
 * Builds the loss detail page by handing the LoseDetailController from toolkit::find to the shared
 * detail view.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryDetailView.h"
#include "modules/inventoryPage/losePage/loseDetail/LoseDetailController.h"
#include "toolkit/Registry.h"

class LoseDetailView : public InventoryDetailView {
    Q_OBJECT
public:
    explicit LoseDetailView(QWidget* parent = nullptr) : InventoryDetailView(toolkit::find<LoseDetailController>(), parent) {}
};
