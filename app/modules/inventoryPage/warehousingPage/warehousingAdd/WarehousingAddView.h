/*
 * Puts the shared inventory editor page on top of WarehousingAddController, which has to be
 * registered before this constructor looks it up.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddController.h"
#include "toolkit/Registry.h"

class WarehousingAddView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit WarehousingAddView(QWidget* parent = nullptr) : InventoryEditorView(toolkit::find<WarehousingAddController>(), parent) {}
};
