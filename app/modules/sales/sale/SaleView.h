#pragma once

#include "modules/sales/widget/SalePeriodSelector.h"
#include "modules/sales/widget/StatisticsOverviewPages.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class SummaryFigures;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SaleController;

namespace toolkit {
class PageFrame;
class PageView;
}

// The sales overview "/sale": summary card with tiles and chart, the breakdown sections, and a
// second page with the calendar. The side menu and the shop icon are on the summary page only.
class SaleView : public QWidget {
    Q_OBJECT
public:
    explicit SaleView(QWidget* parent = nullptr);

    SalePeriodSelector& periodSelector() { return *m_period; }
    // The shop icon: picks a shop and reloads (only applies it while the calendar shows).
    void pickShop();
    // Pull-to-refresh: cancel and load again.
    void refresh();

private:
    QWidget* salePhoto();
    QWidget* summaryCard();
    void rebuildSummary();
    void _saleBreakdownSections();
    void showPage(int index);

    SaleController* c = nullptr;
    std::unique_ptr<SalePeriodSelector> m_period;
    std::unique_ptr<StatisticsOverviewPages> m_overview;
    QStackedWidget* m_cardStack = nullptr;
    SummaryFigures* m_figures = nullptr;
    QWidget* m_sections = nullptr;
    QVBoxLayout* m_sectionsLayout = nullptr;
};
