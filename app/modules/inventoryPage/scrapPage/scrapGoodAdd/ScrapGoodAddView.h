/*
 * Connects the shared goods picker view to the registered ScrapGoodAddController and adds no
 * behaviour of its own.
 */
#pragma once

#include "modules/inventoryPage/kit/GoodsPickerView.h"
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddController.h"
#include "toolkit/Registry.h"

class ScrapGoodAddView : public GoodsPickerView {
    Q_OBJECT
public:
    explicit ScrapGoodAddView(QWidget* parent = nullptr) : GoodsPickerView(toolkit::find<ScrapGoodAddController>(), parent) {}
};
