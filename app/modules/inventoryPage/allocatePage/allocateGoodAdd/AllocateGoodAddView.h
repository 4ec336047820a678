/*
 * Shows the shared goods picker with the transfer's picker controller, which the registry must be
 * able to supply at construction.
 */
#pragma once

#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddController.h"
#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "toolkit/Registry.h"

class AllocateGoodAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit AllocateGoodAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<AllocateGoodAddController>(), parent) {}
};
