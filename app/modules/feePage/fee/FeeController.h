#pragma once

#include "http/CancelToken.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ZorvQueryGuard.h"
#include "widget/statistics/StatisticsOverviewHost.h"

#include <QString>

#include <optional>

class HomeController;

// "/fee": the tips of the current shop for a period. Owner of the tip range, which the tip
// calendar writes and the tip breakdown pages ("/fee-staff", "/fee-type", and "/goods" opened
// from here) step, each reloading this summary. The sales wording of the names ("getSale") is
// the service's; nothing here touches the sales overview.
class FeeController : public toolkit::Controller, public StatisticsOverviewHost {
    Q_OBJECT
public:
    explicit FeeController(QObject* parent = nullptr);
    // This overview while its route is open: the host of a breakdown page opened without one.
    static StatisticsRangeHost* openOverview();

    RxBool loading {true};
    RxBool failed {false};
    // summary: the data of the last code-200 answer: num, amount, aveAmount, saleList, goodsList,
    // typeList, userList (each may be missing); empty while a load runs and after a failed one.
    ZorvQueryGuard queryGuard;

    void onInit() override;

    // The tip load: shop check, then the tips of the range in force.
    Future<Done> getSale() override;
    void retryListLoad() { getSale(); }
    // The quantity text of an items row.
    static QString getPrice(const Json& row);

    BreakdownRequest breakdownRequest(const char* path, const char* listKey, const char* fallbackKey) const override;
    StatisticsCalendarShape calendarShape() const override { return {12, true}; }

private:
    ZorvShopCheck m_shopCheck;
};
