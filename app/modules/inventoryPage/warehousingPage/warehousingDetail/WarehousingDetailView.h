/*
 * Puts the shared inventory detail page on top of WarehousingDetailController, which has to be
 * registered before this constructor looks it up.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryDetailView.h"
#include "modules/inventoryPage/warehousingPage/warehousingDetail/WarehousingDetailController.h"
#include "toolkit/Registry.h"

class WarehousingDetailView : public InventoryDetailView {
    Q_OBJECT
public:
    explicit WarehousingDetailView(QWidget* parent = nullptr) : InventoryDetailView(toolkit::find<WarehousingDetailController>(), parent) {}
};
