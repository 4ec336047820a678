#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/scrap-good-add": the goods picker of the damage report editor. Each chosen line carries its
// quantity field and its line detail; a newly chosen line gets empty ones.
class ScrapGoodAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static const GoodsPickerKind pageKind;

    explicit ScrapGoodAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
