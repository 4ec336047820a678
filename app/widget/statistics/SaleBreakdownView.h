#pragma once

#include "widget/statistics/SalePeriodSelector.h"

#include <QWidget>

#include <memory>

class BreakdownList;
class QLabel;
class QStackedWidget;
class SaleBreakdownController;

namespace toolkit {
class PageFrame;
class PageView;
}

// A sales breakdown page: title bar, period band, and a page view of the list page (heading,
// rows, total) and the calendar.
class SaleBreakdownView : public QWidget {
    Q_OBJECT
public:
    explicit SaleBreakdownView(SaleBreakdownController* controller, QWidget* parent = nullptr);

    SalePeriodSelector* periodSelector() { return m_period.get(); }

private:
    QWidget* listPage();
    void rebuildList();
    void showPage(int index);

    SaleBreakdownController* c;
    std::unique_ptr<SalePeriodSelector> m_period;
    toolkit::PageFrame* m_frame = nullptr;
    QWidget* m_band = nullptr;
    toolkit::PageView* m_pages = nullptr;
    QWidget* m_calendarHost = nullptr;
    QStackedWidget* m_listStack = nullptr;
    BreakdownList* m_list = nullptr;
    QLabel* m_total = nullptr;
};
