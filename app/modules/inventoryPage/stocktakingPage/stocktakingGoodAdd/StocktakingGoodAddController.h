#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/stocktaking-good-add": the goods picker of the stock count editor. The goods types load
// first, then the shop's SKUs, each with its stock; it returns the chosen lines with their
// quantity fields.
class StocktakingGoodAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit StocktakingGoodAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
