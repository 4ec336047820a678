#pragma once

#include "modules/inventoryPage/kit/GoodsPickerController.h"

// "/purchase-goods-add": the goods picker of the purchase order editor. It only adds lines: those
// the order already holds are shown as chosen and take no tap. No quantity fields.
class PurchaseGoodsAddController : public GoodsPickerController {
    Q_OBJECT
public:
    static inline const GoodsPickerKind pageKind {
        .rowsPath = "/m/app/stockPurchase/listSku",
        .rowsByShop = false,
        .stockPath = "/m/app/stockPurchase/skuDetail",
        .stockWithPrice = false,
        .order = GoodsPickerKind::Order::RowsStockTypes,
        .allKey = "所有商品",
        .titleKey = "商品3",
        .confirmKey = "确定8",
        .searchHintKey = "搜索3",
        .quantityFields = false,
        .lockHeld = true,
        .userFromHome = true,
        .guardedTaps = true,
        .fallback = nullptr,
        .skuSetApart = false,
    };

    explicit PurchaseGoodsAddController(const QVariant& arguments, QObject* parent = nullptr)
        : GoodsPickerController(pageKind, arguments, parent)
    {
    }
};
