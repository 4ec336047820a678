#pragma once

#include "modules/feePage/fee/FeeController.h"
#include "widget/statistics/SaleBreakdownController.h"

// "/fee-type": the tips of the tip range by category. Opened from the tip overview with its rows
// and its range text; every range change here reloads the overview and this page.
class FeeTypeController : public SaleBreakdownController {
    Q_OBJECT
public:
    static inline const SaleBreakdownKind pageKind {"typeList", "/m/zorvApp/fee/getTypeFee", "FeeType", "按类别销售报告", "类别",
                                                    "typeName", false, "typeList", true, true,
                                                    SaleRowText::NameRule::Category};

    explicit FeeTypeController(const QVariant& arguments, QObject* parent = nullptr)
        : SaleBreakdownController(pageKind, arguments, FeeController::openOverview(), parent)
    {
    }

    Future<Done> getTypeSell() { return reload(); }
};
