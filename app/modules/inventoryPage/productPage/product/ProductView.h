/*
 * Builds the production list page by handing the ProductController from toolkit::find to the
 * shared list view.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryListView.h"
#include "modules/inventoryPage/productPage/product/ProductController.h"
#include "toolkit/Registry.h"

class ProductView : public InventoryListView {
    Q_OBJECT
public:
    explicit ProductView(QWidget* parent = nullptr) : InventoryListView(toolkit::find<ProductController>(), parent) {}
};
