/*
 * Sets up the shared breakdown controller for items through pageKind and leaves the loading to the
 * base class.
 */
#pragma once

#include "modules/sales/sale/SaleController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/goods": the sales of the period by item.
class GoodsController : public SaleBreakdownController {
    Q_OBJECT
public:
    static inline const SaleBreakdownKind pageKind {"goodsList", "/m/zorvApp/sale/getGoodsSell", "Goods", "按商品销售报告", "项目", "goodsName", true};

    // The base class receives a null overview when no sales overview is registered.
    explicit GoodsController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, SaleController::openOverview(), parent)
    {
    }

    Future<Done> getGoodsSell() { return reload(); }
};
