/*
 * The transfer list page: the shared list view over the registered AllocateController, so the
 * binding has to run before it is built.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocate/AllocateController.h"
#include "modules/inventoryPage/kit/InventoryListView.h"
#include "toolkit/Registry.h"

class AllocateView : public InventoryListView {
    Q_OBJECT
public:
    explicit AllocateView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<AllocateController>(), parent) {}
};
