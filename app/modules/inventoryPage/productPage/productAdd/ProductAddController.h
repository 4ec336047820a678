#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/product-add": the goods picker of the production editor. Every SKU the service offers for
// production with its stock in the document's shop; a SKU without a stock figure is grey and
// cannot be chosen. Returns the chosen lines with their quantity fields.
class ProductAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit ProductAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
