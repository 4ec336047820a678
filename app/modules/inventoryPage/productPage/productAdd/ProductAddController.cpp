#include "modules/inventoryPage/productPage/productAdd/ProductAddController.h"

#include "modules/inventoryPage/productPage/productNew/ProductNewController.h"

const GoodsPickerKind ProductAddController::pageKind {
    .rowsPath = "/m/app/stockProduce/listSku",
    .rowsByShop = false,
    .stockPath = "/m/app/stockPurchase/skuDetail",
    .stockWithPrice = false,
    .order = GoodsPickerKind::Order::RowsTypesStock,
    .allKey = "所有商品6",
    .titleKey = "商品23",
    .confirmKey = "确定26",
    .searchHintKey = "搜索16",
    .quantityFields = true,
    .lockHeld = false,
    .userFromHome = false,
    .guardedTaps = true,
    .fallback = &handOffOfEditor<ProductNewController>,
    .tenantRowsWithSearch = true,
    .rowReals = JsonRead::Real::IntegerAccepted,  // a whole price or stock is still a number
    // A row names its SKU whenever it differs from the goods; the search still finds a SKU name
    // only for goods with several SKUs.
    .rowLabel = GoodsLabel::Mode::WhenDifferent,
};
