#pragma once

#include "http/CancelToken.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/StatisticsRangeHost.h"
#include "utils/ZorvQueryGuard.h"

#include <QString>

#include <optional>

class HomeController;

// "/fee": the tips of the current shop for a period. Owner of the tip range, which the tip
// calendar writes and the tip breakdown pages ("/fee-staff", "/fee-type", and "/goods" opened
// from here) step, each reloading this summary. The sales wording of the names ("getSale") is
// the service's; nothing here touches the sales overview.
class FeeController : public toolkit::Controller, public StatisticsRangeHost {
    Q_OBJECT
public:
    explicit FeeController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    RxInt pageIndex {0};  // 0 summary page, 1 calendar page
    StatisticsRange range;
    Rx<QString> selectDate;
    RxBool loading {true};
    RxBool failed {false};
    // The data of the last code-200 answer: num, amount, aveAmount, saleList, goodsList,
    // typeList, userList (each may be missing); empty while a load runs and after a failed one.
    Rx<Json> summary {Json::object()};
    std::optional<CancelToken> cancelToken;
    ZorvQueryGuard queryGuard;

    void onInit() override;

    // The tip load: shop check, then the tips of the range in force.
    Future<Done> getSale();
    Json getSaleData() const;
    void retryListLoad() { getSale(); }
    void pageChange(int index) { pageIndex = index; }
    void cancelInFlight();
    // The quantity text of an items row.
    static QString getPrice(const Json& row);

    StatisticsRange& statisticsRange() override { return range; }
    Rx<QString>& rangeText() override { return selectDate; }
    void leftOrRightTimeSelect(const QString& direction) override;
    void reloadOverview() override;
    BreakdownRequest breakdownRequest(const char* path, const char* listKey, const char* fallbackKey) const override;
    StatisticsCalendarShape calendarShape() const override { return {12, true}; }

private:
    ZorvShopCheck m_shopCheck;
};
