/*
 * Builds the loss goods picker page by handing the LoseGoodAddController from toolkit::find to the
 * shared picker view.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddController.h"
#include "toolkit/Registry.h"

class LoseGoodAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit LoseGoodAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<LoseGoodAddController>(), parent) {}
};
