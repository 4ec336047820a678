/*
 * Sets up the shared goods picker for the loss editor; the picking itself comes from the base
 * class.
 */
#include "modules/inventoryPage/losePage/loseGoodAdd/LoseGoodAddController.h"

#include "modules/inventoryPage/losePage/loseAdd/LoseAddController.h"

// The fallback is instantiated for LoseAddController, so it must name the editor that opens this
// picker.
const GoodsPickerKind LoseGoodAddController::pageKind {
    .rowsPath = "/m/app/stockChange/listSku",
    .rowsByShop = true,
    .stockPath = "/m/app/stockChange/skuStock",
    .stockWithPrice = true,
    .order = GoodsPickerKind::Order::RowsTypesStock,
    .allKey = "所有商品4",
    .titleKey = "商品17",
    .confirmKey = "确定20",
    .searchHintKey = "搜索11",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = false,
    .fallback = &handOffOfEditor<LoseAddController>,
};
