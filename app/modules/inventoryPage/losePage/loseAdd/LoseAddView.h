/*
 * Builds the loss editor page by handing the LoseAddController from toolkit::find to the shared
 * editor view.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"
#include "modules/inventoryPage/losePage/loseAdd/LoseAddController.h"
#include "toolkit/Registry.h"

class LoseAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit LoseAddView(QWidget* parent = nullptr) : InventoryEditorView(toolkit::find<LoseAddController>(), parent) {}
};
