/*
 * Sets up the shared goods picker for transfers through data alone: service paths, text keys and
 * switches.
 */
#include "modules/inventoryPage/allocatePage/allocateGoodAdd/AllocateGoodAddController.h"

#include "modules/inventoryPage/allocatePage/allocateAdd/AllocateAddController.h"

// Designated initializers must follow the order in which GoodsPickerKind declares its members. The
// fallback is the handOffOfEditor template instantiated for the transfer editor's controller.
const GoodsPickerKind AllocateGoodAddController::pageKind {
    .rowsPath = "/m/app/stockInOut/listSku",
    .rowsByShop = false,
    .stockPath = "/m/app/stockPurchase/skuDetail",
    .stockWithPrice = false,
    .order = GoodsPickerKind::Order::RowsTypesStock,
    .allKey = "所有商品1",
    .titleKey = "商品8",
    .confirmKey = "确定12",
    .searchHintKey = "搜索5",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = false,
    .fallback = &handOffOfEditor<AllocateAddController>,
    .tenantRowsWithSearch = true,
    .wideLocksHeld = true,
};
