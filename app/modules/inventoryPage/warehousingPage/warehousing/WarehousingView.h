/*
 * Puts the shared inventory list page on top of WarehousingController, which has to be registered
 * before this constructor looks it up.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingController.h"
#include "toolkit/Registry.h"

class WarehousingView : public InventoryListView {
    Q_OBJECT
public:
    explicit WarehousingView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<WarehousingController>(), parent) {}
};
