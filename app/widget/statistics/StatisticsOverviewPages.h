#pragma once

#include <QString>

#include <functional>

class QWidget;
class SalePeriodSelector;
class StatisticsOverviewHost;

namespace toolkit {
class PageFrame;
class PageView;
}

// The frame of a statistics overview ("/sale", "/fee"): the title bar, the period band and a page
// view of the summary page and the calendar page. Page 0 carries the side menu, the title and the
// shop action; page 1 the calendar title row (back, range text, apply) and no menu.
class StatisticsOverviewPages {
public:
    StatisticsOverviewPages(QWidget* owner, SalePeriodSelector* period, QWidget* summaryPage);

    // Shows page `index` (sliding over 300 ms); page 0 gets the title `titleKey` translated and
    // the action `shopAction` makes.
    void showPage(int index, const QString& titleKey, const std::function<QWidget*()>& shopAction);
    // Opens on the page a controller kept (after a rebuild of the view).
    void jumpToPage(int index);
    // What both overviews do: open on the host's page, follow it, and give page 0 the shop action,
    // whose pick reloads the overview unless the calendar shows (there the next load uses the shop).
    void followPages(QWidget* view, const QString& titleKey, StatisticsOverviewHost* host);

    toolkit::PageFrame* frame() const { return m_frame; }

private:
    SalePeriodSelector* m_period;
    toolkit::PageFrame* m_frame = nullptr;
    QWidget* m_band = nullptr;
    toolkit::PageView* m_pages = nullptr;
    QWidget* m_calendarHost = nullptr;
};
