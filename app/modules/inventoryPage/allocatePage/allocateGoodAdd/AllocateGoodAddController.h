#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/allocate-good-add": the goods picker of the transfer editor, with the source shop's stock of
// every SKU. Narrow, a line with a stock figure takes taps (the transfer's own lines included);
// wider than 600, the transfer's lines are locked and every other line takes taps. Returns the
// chosen lines with their quantity fields.
class AllocateGoodAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit AllocateGoodAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
