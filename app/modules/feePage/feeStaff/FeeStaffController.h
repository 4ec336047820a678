#pragma once

#include "modules/feePage/fee/FeeController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/fee-staff": the tips of the tip range by employee. Opened from the tip overview with its rows
// and its range text; every range change here reloads the overview and this page.
class FeeStaffController : public SaleBreakdownController {
    Q_OBJECT
public:
    static inline const SaleBreakdownKind pageKind {"userList", "/m/zorvApp/fee/getUserFee", "User", "按员工销售报告", "员工",
                                                    "userName", false, "userList", false, true};

    explicit FeeStaffController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, FeeController::openOverview(), parent)
    {
    }

    Future<Done> getUserSell() { return reload(); }
};
