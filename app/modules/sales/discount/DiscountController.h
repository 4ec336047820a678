/*
 * Sets up the shared breakdown controller for discounts through pageKind and leaves the loading to
 * the base class.
 */
#pragma once

#include "modules/sales/sale/SaleController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/discount": the sales of the period by discount.
class DiscountController : public SaleBreakdownController {
    Q_OBJECT
public:
    // The discount path lists its rows under "Type", the same key as the category path.
    static inline const SaleBreakdownKind pageKind {"discountList", "/m/zorvApp/sale/getDiscount", "Type", "按折扣销售报告", "折扣", "typeName", true};

    explicit DiscountController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, SaleController::openOverview(), parent)
    {
    }

    Future<Done> getTypeSell() { return reload(); }
};
