/*
 * Sets up the shared breakdown controller for staff sales by supplying a fixed description of the
 * page.
 */
#pragma once

#include "modules/sales/sale/SaleController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/staff": the sales of the period by staff.
class StaffController : public SaleBreakdownController {
    Q_OBJECT
public:
    // Being static, this exists before any instance and can be handed to the base constructor.
    static inline const SaleBreakdownKind pageKind {"userList", "/m/zorvApp/sale/getUserSell", "User", "按员工销售报告", "员工", "userName", false};

    explicit StaffController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, SaleController::openOverview(), parent)
    {
    }

    Future<Done> getUserSell() { return reload(); }
};
