/*
 * Sets up the shared breakdown controller for categories: pageKind carries the route argument,
 * request path, answer key and labels, while loading is left to the base class.
 */
#pragma once

#include "modules/sales/sale/SaleController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/category": the sales of the period by category.
class CategoryController : public SaleBreakdownController {
    Q_OBJECT
public:
    static inline const SaleBreakdownKind pageKind {"typeList", "/m/zorvApp/sale/getTypeSell", "Type", "按类别销售报告", "类别", "typeName", true,
                                                    nullptr, false, false, SaleRowText::NameRule::Category};

    // The overview may be null, when no sales overview is registered.
    explicit CategoryController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, SaleController::openOverview(), parent)
    {
    }

    Future<Done> getTypeSell() { return reload(); }
};
