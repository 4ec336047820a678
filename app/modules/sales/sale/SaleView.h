#pragma once

#include "widget/statistics/SalePeriodSelector.h"
#include "widget/statistics/StatisticsOverviewPages.h"

#include <QWidget>

#include <memory>

class SaleController;
class StatisticsSummaryPage;

// The sales overview "/sale": summary card with tiles and chart, the breakdown sections, and a
// second page with the calendar. The side menu and the shop icon are on the summary page only.
class SaleView : public QWidget {
    Q_OBJECT
public:
    explicit SaleView(QWidget* parent = nullptr);

    SalePeriodSelector& periodSelector() { return *m_period; }
    // Pull-to-refresh: cancel and load again.
    void refresh();

private:
    QWidget* salePhoto();
    void _saleBreakdownSections();

    SaleController* c = nullptr;
    std::unique_ptr<SalePeriodSelector> m_period;
    std::unique_ptr<StatisticsOverviewPages> m_overview;
    StatisticsSummaryPage* m_page = nullptr;
};
