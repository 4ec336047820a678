/*
 * Builds the production detail page by handing the ProductDetailController from toolkit::find to
 * the shared detail view.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryDetailView.h"
#include "modules/inventoryPage/productPage/productDetail/ProductDetailController.h"
#include "toolkit/Registry.h"

class ProductDetailView : public InventoryDetailView {
    Q_OBJECT
public:
    explicit ProductDetailView(QWidget* parent = nullptr) : InventoryDetailView(toolkit::find<ProductDetailController>(), parent) {}
};
