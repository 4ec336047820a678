/*
 * Puts the shared goods picker page on top of WarehousingGoodAddController, which has to be
 * registered before this constructor looks it up.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddController.h"
#include "toolkit/Registry.h"

class WarehousingGoodAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit WarehousingGoodAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<WarehousingGoodAddController>(), parent) {}
};
