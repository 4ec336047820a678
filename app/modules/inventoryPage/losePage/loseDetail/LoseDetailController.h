#pragma once

#include "modules/inventoryPage/kit/InventoryDetailController.h"

// "/lose-detail": one saved loss, read only: each line's amount and the total in a narrow
// window; wider than 600, the lines as a table with the stock before and after.
class LoseDetailController : public InventoryDetailController {
    Q_OBJECT
public:
    static inline const InventoryDetailKind pageKind {
        .getOnePath = "/m/app/stockChange/getOne",
        .idKey = "loseId",
        .titleKey = "报丢详情",
        .dateKey = "日期6",
        .shopKey = "店铺3",
        .operatorKey = "操作员5",
        .memoKey = "备注13",
        .totalKey = "总额4",
        .amountBodies = true,
        .areaKey = "区域2",
        .wideHeadingKeys = {"商品15", "现有库存2", "数量9", "价格1", "金额4", "之后库存1"},
        .wideTotalKey = "总计1",
    };

    explicit LoseDetailController(const QVariant& arguments, QObject* parent = nullptr)
        : InventoryDetailController(pageKind, arguments, parent)
    {
    }

    Future<Done> getWarehousingDetail() { return getDetail(); }
};
