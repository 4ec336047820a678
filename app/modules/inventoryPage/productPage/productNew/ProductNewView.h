#pragma once

#include "modules/inventoryPage/kit/InventoryEditorView.h"
#include "modules/inventoryPage/productPage/productNew/ProductNewController.h"
#include "toolkit/Registry.h"

class ProductNewView : public InventoryEditorView {
    Q_OBJECT
public:
    explicit ProductNewView(QWidget* parent = nullptr) : InventoryEditorView(toolkit::find<ProductNewController>(), parent) {}
};
