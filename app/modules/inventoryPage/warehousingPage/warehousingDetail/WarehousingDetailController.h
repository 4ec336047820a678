/*
 * Sets the shared detail page up for a goods receipt through pageKind and forwards
 * getWarehousingDetail() to the base class.
 */
#pragma once

#include "modules/inventoryPage/kit/InventoryDetailController.h"

// "/warehousing-detail": one saved goods receipt, read only.
class WarehousingDetailController : public InventoryDetailController {
    Q_OBJECT
public:
    // idKey is the same text as detailIdKey in the list's pageKind; renaming just one would leave
    // the two pages disagreeing on the id's name.
    static inline const InventoryDetailKind pageKind {
        .getOnePath = "/m/app/stockChange/getOne",
        .idKey = "warehousingId",
        .titleKey = "入库详情",
        .dateKey = "日期4",
        .shopKey = "店铺1",
        .operatorKey = "操作员3",
        .memoKey = "备注8",
        .totalKey = "总额3",
    };

    explicit WarehousingDetailController(const QVariant& arguments, QObject* parent = nullptr)
        : InventoryDetailController(pageKind, arguments, parent)
    {
    }

    Future<Done> getWarehousingDetail() { return getDetail(); }
};
