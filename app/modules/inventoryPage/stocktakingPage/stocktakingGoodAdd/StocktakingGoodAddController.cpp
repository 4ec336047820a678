/*
 * Holds the settings that make the shared goods picker serve the stock count editor; the
 * controller's constructor hands them to its base class.
 */
#include "modules/inventoryPage/stocktakingPage/stocktakingGoodAdd/StocktakingGoodAddController.h"

#include "modules/inventoryPage/stocktakingPage/stocktakingAdd/StocktakingAddController.h"

// Designated initializers must follow the order in which GoodsPickerKind declares its fields, so a
// new setting goes in at its declared place.
const GoodsPickerKind StocktakingGoodAddController::pageKind {
    .rowsPath = "/m/app/stockCheck/listSku",
    .rowsByShop = true,
    .stockPath = nullptr,
    .stockWithPrice = false,
    .order = GoodsPickerKind::Order::TypesRows,
    .allKey = "所有商品5",
    .titleKey = "商品20",
    .confirmKey = "确定22",
    .searchHintKey = "搜索13",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = false,
    .fallback = &handOffOfEditor<StocktakingAddController>,
    .rowReals = JsonRead::Real::IntegerAccepted,
    .everyRowLive = true,
};
