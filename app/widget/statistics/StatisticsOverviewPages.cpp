/*
 * Builds the frame of an overview and switches its title bar between summary and calendar. The
 * host's pageIndex drives it: followPages observes that value and hands each change to showPage,
 * which redresses the bar and then slides the page view.
 */
#include "widget/statistics/StatisticsOverviewPages.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"
#include "toolkit/PageView.h"
#include "toolkit/Translations.h"
#include "widget/NavigationDrawer.h"
#include "widget/ShopTitleAction.h"
#include "widget/statistics/SalePeriodSelector.h"
#include "widget/statistics/StatisticsOverviewHost.h"

#include <QLabel>
#include <QVBoxLayout>

StatisticsOverviewPages::StatisticsOverviewPages(QWidget* owner, SalePeriodSelector* period, QWidget* summaryPage)
    : m_period(period)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new toolkit::PageFrame(owner);
    m_frame->setBarElevated(false);
    layout->addWidget(m_frame);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    m_band = period->band();
    bodyLayout->addWidget(m_band);
    m_pages = new toolkit::PageView(body);
    // The order of adding fixes the indexes: summary 0, calendar 1, which showPage relies on.
    m_pages->addPage(summaryPage);
    m_calendarHost = new QWidget;
    m_pages->addPage(m_calendarHost);
    bodyLayout->addWidget(m_pages, 1);
    m_frame->setBody(body);
}

void StatisticsOverviewPages::jumpToPage(int index)
{
    if (index != 0)
        m_pages->jumpToPage(index);
}

void StatisticsOverviewPages::showPage(int index, const QString& titleKey, const std::function<QWidget*()>& shopAction)
{
    const bool calendar = index == 1;
    m_band->setVisible(!calendar);
    // Page 0 adds its shop action at each showing, so without clearing, the actions would pile up.
    m_frame->clearActions();
    if (calendar) {
        m_frame->setDrawer(nullptr);
        m_frame->setLeading(toolkit::PageFrame::Leading::None);
        m_frame->setTitleWidget(m_period->dateTitle());
        // The calendar is built anew at each showing, so it starts from the range in force.
        m_period->showCalendar(m_calendarHost);
    } else {
        m_frame->setTitleWidget(nullptr);
        m_frame->setTitle(tr_(titleKey));
        m_frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
        m_frame->setDrawer([] { return new NavigationDrawer; });
        m_frame->setLeading(toolkit::PageFrame::Leading::Menu);
        m_frame->addAction(shopAction());
    }
    // No slide when the page is already in place, as after jumpToPage.
    if (m_pages->currentIndex() != index)
        m_pages->animateToPage(index, 300);
}

void StatisticsOverviewPages::followPages(QWidget* view, const QString& titleKey, StatisticsOverviewHost* host)
{
    jumpToPage(host->pageIndex());
    // The callback holds this and host as bare pointers, so both must live as long as it can run.
    toolkit::observe(view, {&host->pageIndex}, [this, view, titleKey, host] {
        showPage(host->pageIndex(), titleKey, [view, host]() -> QWidget* {
            return ShopTitleAction::create(view, [host](const Json&) {
                // The index is read when a shop is picked, not when the action is made.
                if (host->pageIndex() != 1)
                    host->reloadOverview();
            });
        });
    });
}
