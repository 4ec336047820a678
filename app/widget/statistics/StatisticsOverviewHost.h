#pragma once

#include "http/CancelToken.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "widget/statistics/StatisticsRangeHost.h"

#include <QString>

#include <optional>

class HomeController;

// What the two statistics overviews ("/sale", "/fee") hold alike besides their loads: the session
// holder, the page shown, the range with its text, the summary, and the token of the request in
// flight. A step of the range empties the summary; a reload cancels the request in flight and
// runs the overview's load again.
class StatisticsOverviewHost : public StatisticsRangeHost {
public:
    HomeController* homeController = nullptr;
    RxInt pageIndex {0};  // 0 summary page, 1 calendar page
    StatisticsRange range;
    // The range text; the breakdown pages receive this very object.
    Rx<QString> selectDate;
    Rx<Json> summary {Json::object()};
    std::optional<CancelToken> cancelToken;

    // The overview's load for the range in force.
    virtual Future<Done> getSale() = 0;

    void pageChange(int index) { pageIndex = index; }
    void cancelInFlight();
    // The statistics body, read from the range and the session's current shop now.
    Json getSaleData() const;

    StatisticsRange& statisticsRange() override { return range; }
    Rx<QString>& rangeText() override { return selectDate; }
    // "left" steps back, anything else forward; empties the summary first.
    void leftOrRightTimeSelect(const QString& direction) override;
    void reloadOverview() override;

protected:
    // The range text starts as today's.
    explicit StatisticsOverviewHost(HomeController* home);
    // The first load of the overview's route: today's range, then the load.
    void startOverview();
};
