/*
 * Puts the shared list screen on the damage report controller from the registry, which must be
 * registered first.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/scrapPage/scrap/ScrapController.h"
#include "toolkit/Registry.h"

class ScrapView : public InventoryListView {
    Q_OBJECT
public:
    explicit ScrapView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<ScrapController>(), parent) {}
};
