#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/warehousing-good-add": the goods picker of the goods receipt editor. It fills the editor's
// stock and cost-price tables and returns the chosen lines with their quantity fields.
class WarehousingGoodAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit WarehousingGoodAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
