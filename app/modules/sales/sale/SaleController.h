#pragma once

#include "http/CancelToken.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "widget/statistics/StatisticsOverviewHost.h"

#include <QString>

#include <optional>

class HomeController;

// The sales overview: holder of the statistics period of every sales screen (the breakdown
// pages and the calendar reach it as their range host), and the load of the current shop's
// summary and breakdowns for that period.
class SaleController : public toolkit::Controller, public StatisticsOverviewHost {
    Q_OBJECT
public:
    explicit SaleController(QObject* parent = nullptr);
    // This overview while its route is open: the host of a breakdown page opened without one.
    static StatisticsRangeHost* openOverview();

    qint64 queryGeneration = 0;
    // summary: "num", "amount", "aveAmount", "saleList"
    Rx<Json> feeRows {Json::array()};
    Rx<Json> goodsRows {Json::array()};
    Rx<Json> typeRows {Json::array()};
    Rx<Json> userRows {Json::array()};
    Rx<Json> discountRows {Json::array()};
    RxBool summaryLoading {true};
    RxBool summaryFailed {false};
    // Section states: 0 nothing to show, 1 rows to show, 2 the section's own request failed.
    RxInt itemsVisibility {0};
    RxInt categoryVisibility {0};
    RxInt discountVisibility {0};
    RxInt staffVisibility {0};

    void onInit() override;

    // One load: shop check (ZorvShopCheck), summary, then (not awaited) the breakdowns. Completes
    // when the summary step has ended.
    Future<Done> getSale() override;
    // The retry icon: the summary step again, or the whole load when it ended at the shop step.
    Future<Done> retrySaleSummary();
    void clearAll();

    // The breakdown pages send the range and the shop, without the bucket size.
    BreakdownRequest breakdownRequest(const char* path, const char* listKey, const char* fallbackKey) const override;
    StatisticsCalendarShape calendarShape() const override { return {24}; }

    static bool _hasBreakdownRows(const Json& rows);
    static Json _breakdownRows(const Json& value);
    void _applySaleBreakdownData(const Json& data);
    void _syncBreakdownVisibilityFlags();
    static QString failureText(const Json& answer);

private:
    qint64 _beginQuery();
    Future<Done> getSaleInfo(qint64 generation);
    void _loadSaleBreakdowns(qint64 generation);
    Future<Done> getGoodsSell(qint64 generation);
    Future<Done> getTypeSell(qint64 generation);
    Future<Done> saleGetDiscount(qint64 generation);
    Future<Done> getUserSell(qint64 generation);
    Future<Done> separateLoad(qint64 generation, const char* path, const char* key, Rx<Json>& rows, RxInt& state);
    void _toastSaleRequestError(const Json& answer);

    ZorvShopCheck m_shopCheck;
    bool m_shopStepFailed = false;  // the last load ended at the shop step: a retry starts over
};
