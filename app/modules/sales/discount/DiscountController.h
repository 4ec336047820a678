#pragma once

#include "modules/sales/breakdown/SaleBreakdownController.h"

// "/discount": the sales of the period by discount.
class DiscountController : public SaleBreakdownController {
    Q_OBJECT
public:
    static inline const SaleBreakdownKind pageKind {"discountList", "/m/zorvApp/sale/getDiscount", "Type", "按折扣销售报告", "折扣", "typeName", true};

    explicit DiscountController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, parent)
    {
    }

    Future<Done> getTypeSell() { return reload(); }
};
