#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"

// "/lose-add": records a loss (a stock change of type 2) for the current shop and closes with
// "refreshPage", on which the loss list reloads.
class LoseAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* bodyKeys[] = {"changeDetails", "setAreaId", "setAreaName", "memo", "shopId", "shopName",
                                               "sysTenantId", "totalNum", "type", "userDutyId", "userId", "userName"};
    static constexpr const char* lineKeys[] = {"changeNum", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "sku",
                                               "oldNum", "price", "totalAmount", "type", "unit"};
    static const InventoryEditorKind pageKind;

    explicit LoseAddController(const QVariant& arguments, QObject* parent = nullptr)
        : InventoryEditorController(pageKind, arguments, parent)
    {
    }

    Future<bool> addLose() { return submit(); }
};
