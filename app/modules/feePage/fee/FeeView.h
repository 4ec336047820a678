#pragma once

#include "widget/statistics/SalePeriodSelector.h"
#include "widget/statistics/StatisticsOverviewPages.h"

#include <QWidget>

#include <memory>

class FeeController;
class StatisticsSummaryPage;

namespace toolkit {
class ListContainer;
}

// "/fee": the tip overview. Page 0: under the period strip, a pull-to-refresh list of the
// summary card (tiles, captions, chart) and the items, category and employee sections; page 1:
// the tip calendar. The side menu and the shop icon are on page 0 only.
class FeeView : public QWidget {
    Q_OBJECT
public:
    explicit FeeView(QWidget* parent = nullptr);

    SalePeriodSelector& periodSelector() { return *m_period; }
    toolkit::ListContainer* summaryList() const;

private:
    QWidget* salePhoto();
    void rebuildSections();
    void openSection(const char* route, const char* listKey);

    FeeController* c = nullptr;
    std::unique_ptr<SalePeriodSelector> m_period;
    std::unique_ptr<StatisticsOverviewPages> m_overview;
    StatisticsSummaryPage* m_page = nullptr;
};
