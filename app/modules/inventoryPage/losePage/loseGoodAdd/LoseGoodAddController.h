#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/lose-good-add": the goods picker of the loss editor. It writes each SKU's stock before the
// loss and its price into the editor's tables and returns the chosen lines with their quantity
// fields.
class LoseGoodAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit LoseGoodAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
