/*
 * Holds the settings that make the shared inventory editor record goods receipts: its routes,
 * request fields, messages, confirmation texts and the way it ends.
 */
#include "modules/inventoryPage/warehousingPage/warehousingAdd/WarehousingAddController.h"

#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingController.h"
#include "toolkit/Registry.h"

// An empty receipt and a bad line share one message. The list controller is looked up whenever the
// lambda is called, so no pointer to it is kept between calls.
const InventoryEditorKind WarehousingAddController::pageKind {
    .pickerRoute = "/warehousing-good-add",
    .submitPath = "/m/app/stockChange/add",
    .docType = 1,
    .bodyKeys = bodyKeys,
    .lineKeys = lineKeys,
    .noLinesKey = "商品数量不为0或空1",
    .badLineKey = "商品数量不为0或空1",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999-wht",
    .unloadedKey = "数据未加载完成，请重试-lat5",
    .ending = InventoryEditorKind::Ending::ReloadListThenClose,
    .resultText = "",
    .titleKey = "入库1",
    .saveKey = "确定14",
    .memoHintKey = "备注9",
    .dialogTitleKey = "是否入库",
    .dialogTextKey = "商品库存数量将会被改变1",
    .dialogCancelKey = "取消8",
    .dialogConfirmKey = "确定14",
    .dialogDismissible = false,
    .listController = [] () -> InventoryListController* { return toolkit::Registry::instance().tryFind<WarehousingController>(); },
};
