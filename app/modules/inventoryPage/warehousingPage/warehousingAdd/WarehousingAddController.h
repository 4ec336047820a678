#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"

// "/warehousing-add": records a goods receipt (a stock change of type 1) for the current shop,
// reloads the goods receipt list itself and closes without a result.
class WarehousingAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* bodyKeys[] = {"changeDetails", "memo", "shopId", "shopName", "sysTenantId", "totalNum",
                                               "type", "setAreaId", "setAreaName", "userDutyId", "userId", "userName"};
    static constexpr const char* lineKeys[] = {"changeNum", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "sku",
                                               "unit", "oldNum", "price", "totalAmount", "type"};
    static const InventoryEditorKind pageKind;

    explicit WarehousingAddController(const QVariant& arguments, QObject* parent = nullptr)
        : InventoryEditorController(pageKind, arguments, parent)
    {
    }

    Future<bool> addWarehousing() { return submit(); }
};
