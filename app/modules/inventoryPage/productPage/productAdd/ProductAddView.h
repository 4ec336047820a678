/*
 * Builds the production goods picker page by handing the ProductAddController from toolkit::find
 * to the shared picker view.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/productPage/productAdd/ProductAddController.h"
#include "toolkit/Registry.h"

class ProductAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit ProductAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<ProductAddController>(), parent) {}
};
