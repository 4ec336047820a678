/*
 * Holds the settings that fit the shared goods picker to the goods receipt editor.
 */
#include "modules/inventoryPage/warehousingPage/warehousingGoodAdd/WarehousingGoodAddController.h"

#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddController.h"

// The fallback is instantiated for WarehousingAddController, so this definition needs the editor's
// header while the picker's own header stays free of it.
const GoodsPickerKind WarehousingGoodAddController::pageKind {
    .rowsPath = "/m/app/stockChange/listSku",
    .rowsByShop = true,
    .stockPath = "/m/app/stockProduce/skuStock",
    .stockWithPrice = true,
    .order = GoodsPickerKind::Order::RowsTypesStock,
    .allKey = "所有商品2",
    .titleKey = "商品11",
    .confirmKey = "确定15",
    .searchHintKey = "搜索7",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = false,
    .fallback = &handOffOfEditor<WarehousingAddController>,
};
