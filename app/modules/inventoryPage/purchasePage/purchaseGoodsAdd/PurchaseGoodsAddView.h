/*
 * Puts the goods picker screen on the controller found in the registry, which therefore has to be
 * registered before construction.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/purchasePage/purchaseGoodsAdd/PurchaseGoodsAddController.h"
#include "toolkit/Registry.h"

class PurchaseGoodsAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit PurchaseGoodsAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<PurchaseGoodsAddController>(), parent) {}
};
