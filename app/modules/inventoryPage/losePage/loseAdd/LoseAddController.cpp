/*
 * Sets up the shared stock editor for losses: the routes, document type and texts are data in one
 * table, and the editing and saving come from the base class.
 */
#include "modules/inventoryPage/losePage/loseAdd/LoseAddController.h"

#include "modules/inventoryPage/losePage/lose/LoseController.h"
#include "toolkit/Registry.h"

// docType 2 matches the type LoseController lists, so a saved loss belongs to that list.
// listController looks the list up at each call and keeps no pointer.
const InventoryEditorKind LoseAddController::pageKind {
    .pickerRoute = "/lose-good-add",
    .submitPath = "/m/app/stockChange/add",
    .docType = 2,
    .bodyKeys = bodyKeys,
    .lineKeys = lineKeys,
    .noLinesKey = "请选择商品2",
    .badLineKey = "商品数量不为0或空2",
    .sumKey = "商品数量总和不能超过999999",
    .capKey = "数量最大为999999-lat",
    .unloadedKey = "数据未加载完成，请重试-lat5",
    .ending = InventoryEditorKind::Ending::CloseWithResult,
    .resultText = "refreshPage",
    .titleKey = "报丢1",
    .saveKey = "确定19",
    .memoHintKey = "备注14",
    .dialogTitleKey = "是否报丢",
    .dialogTextKey = "商品库存数量将会被改变3",
    .dialogCancelKey = "取消11",
    .dialogConfirmKey = "确定19",
    .dialogDismissible = true,
    .listController = [] () -> InventoryListController* { return toolkit::Registry::instance().tryFind<LoseController>(); },
};
