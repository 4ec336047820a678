/*
 * Holds the settings that fit the shared goods picker to damage reports: request paths, text keys,
 * switches, and two functions tied to the report editor and the line detail.
 */
#include "modules/inventoryPage/scrapPage/scrapGoodAdd/ScrapGoodAddController.h"

#include "modules/inventoryPage/scrapPage/ScrapLineDetail.h"
#include "modules/inventoryPage/scrapPage/scrapAdd/ScrapAddController.h"

// The entries must follow the member order of GoodsPickerKind, as designated initializers require.
const GoodsPickerKind ScrapGoodAddController::pageKind {
    .rowsPath = "/m/app/stockDamage/listSku",
    .rowsByShop = false,
    .stockPath = "/m/app/stockPurchase/skuDetail",
    .stockWithPrice = false,
    .order = GoodsPickerKind::Order::RowsTypesStock,
    .allKey = "所有商品3",
    .titleKey = "商品14",
    .confirmKey = "确定17",
    .searchHintKey = "搜索9",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = false,
    .fallback = &handOffOfEditor<ScrapAddController>,
    .tenantRowsWithSearch = true,
    .newLineExtra = &ScrapLineDetail::forNewLine,
};
