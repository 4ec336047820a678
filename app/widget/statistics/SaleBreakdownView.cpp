/*
 * Builds a breakdown page and keeps it in step with its controller. The constructor wires a period
 * selector to the controller when there is a range host, then stacks the band over two pages: the
 * list, itself switching between spinner and rows, and the calendar. From then on two observers
 * drive it: `loaded` rebuilds the list and `pageIndex` switches the page. User actions go the
 * other way, through the selector's callbacks into the controller, whose changed values come back
 * through those observers.
 */
#include "widget/statistics/SaleBreakdownView.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/PageFrame.h"
#include "toolkit/PageView.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/LoadingSpinner.h"
#include "widget/statistics/BreakdownList.h"
#include "widget/statistics/SaleBreakdownController.h"
#include "widget/statistics/SaleRowText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

SaleBreakdownView::SaleBreakdownView(SaleBreakdownController* controller, QWidget* parent) : QWidget(parent), c(controller)
{
    // Without a range host there is no selector, and `m_period` stays null; the code below and
    // showPage() rely on that to leave out the band and the calendar.
    if (c->rangeHost) {
        SalePeriodHost host;
        host.range = c->rangeHost;
        // May be the overview's own text or the page's private one. The selector compares the
        // addresses and copies the range text over when they differ.
        host.stripText = c->selectDate;
        host.pageChange = [this](int index) { c->pageChange(index); };
        // Steps the range and clears the rows; the selector follows with its reload, which calls
        // cancelOwn, reloads the overview and then calls reloadOwn.
        host.step = [this](const QString& direction) { c->leftOrRightTimeSelect(direction); };
        host.clearRows = [this] { c->clearRows(); };
        host.cancelOwn = [this] { c->cancelInFlight(); };
        host.reloadOwn = [this] { c->reload(); };
        m_period = std::make_unique<SalePeriodSelector>(std::move(host));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new toolkit::PageFrame(this);
    m_frame->setBarElevated(false);
    m_frame->setTitleCentered(true);
    layout->addWidget(m_frame);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    // An empty widget stands in when there is no selector, so showPage() can hide the band without
    // a null check.
    m_band = m_period ? m_period->band() : new QWidget;
    bodyLayout->addWidget(m_band);

    m_pages = new toolkit::PageView(body);
    m_listStack = new QStackedWidget;
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignCenter);
    // The order sets the indexes rebuildList() uses: 0 is the spinner, 1 the list.
    m_listStack->addWidget(loading);
    // listPage() also creates `m_list` and `m_total`, so it must run before the observers below
    // are set up: rebuildList() writes to both.
    m_listStack->addWidget(listPage());
    m_pages->addPage(m_listStack);
    // Stays empty until showPage() has the selector put a calendar into it. As the second page
    // added it has index 1, the number the selector passes to pageChange for a custom period.
    m_calendarHost = new QWidget;
    m_pages->addPage(m_calendarHost);
    bodyLayout->addWidget(m_pages, 1);
    m_frame->setBody(body);

    // Changes to `rows` or `total` alone do not redraw anything; the controller has to refresh
    // `loaded` after them.
    toolkit::observe(this, {&c->loaded}, [this] { rebuildList(); });
    toolkit::observe(this, {&c->pageIndex}, [this] { showPage(c->pageIndex()); });
}

void SaleBreakdownView::showPage(int index)
{
    // Index 1 without a selector falls through to the list page, as there would be no calendar to
    // show.
    const bool calendar = index == 1 && m_period;
    // Set before the page animation starts: on leaving the calendar, the selector gives the
    // keyboard back to the period button if that is visible.
    m_band->setVisible(!calendar && m_period);
    if (calendar) {
        m_frame->setLeading(toolkit::PageFrame::Leading::None);
        // The selector's title row brings its own back and apply buttons, hence no leading button.
        // Both the row and the calendar are built anew on each call, so they start from the
        // current range.
        m_frame->setTitleWidget(m_period->dateTitle());
        m_period->showCalendar(m_calendarHost);
    } else {
        m_frame->setLeading(toolkit::PageFrame::Leading::Back);
        m_frame->setTitleWidget(nullptr);
        m_frame->setTitle(tr_(QString::fromUtf8(c->kind.titleKey)));
        m_frame->titleLabel()->setFont(FontStyleConstant::fontStylew600_18());
    }
    // Skips the animation when the wanted page is already the current one.
    if (m_pages->currentIndex() != (calendar ? 1 : 0))
        m_pages->animateToPage(calendar ? 1 : 0, 300);
}

QWidget* SaleBreakdownView::listPage()
{
    auto* scroll = new QScrollArea;
    // A page to read: Tab stops on it, named as its screen, and the keys scroll it.
    toolkit::scrollsByKeys(scroll, tr_(QString::fromUtf8(c->kind.titleKey)));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The content is resized to the viewport's width, so the page scrolls vertically and has no
    // horizontal bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("breakdownPage"));
    content->setAttribute(Qt::WA_StyledBackground);
    // Selected by object name, so that the white background is not inherited by the labels and
    // rows inside.
    content->setStyleSheet(QStringLiteral("#breakdownPage{background:white;}"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(scaledWidth(16), scaledHeight(12), scaledWidth(16), scaledHeight(12));
    column->setSpacing(0);
    auto* heading = new toolkit::Label(tr_(QString::fromUtf8(c->kind.headingKey)), content);
    heading->setFont(FontStyleConstant::fontStylew400_14());
    heading->setStyleSheet(QStringLiteral("color:#787878;padding-bottom:6px;border-bottom:1px solid #E5E5E5;"));
    column->addWidget(heading);
    m_list = new BreakdownList(content);
    m_list->setObjectName(QStringLiteral("breakdownRows"));
    column->addWidget(m_list);
    auto* divider = new QFrame(content);
    toolkit::setDecorative(divider);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    column->addWidget(divider);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, scaledHeight(12), 0, 0);
    auto* totalCaption = new toolkit::Label(tr_(QStringLiteral("总计1")) + QLatin1Char(':'), content);
    totalCaption->setFont(FontStyleConstant::fontStylew500_16());
    // Left empty here; rebuildList() fills in the text.
    m_total = new toolkit::Label(content);
    m_total->setObjectName(QStringLiteral("breakdownTotal"));
    m_total->setFont(FontStyleConstant::fontStylew500_12());
    footer->addWidget(totalCaption);
    footer->addStretch(1);
    footer->addWidget(m_total);
    column->addLayout(footer);
    // Takes up the spare height, so a short list keeps its heading, rows and total together at the
    // top.
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

void SaleBreakdownView::rebuildList()
{
    // Runs at the start of a load as well: the controller has cleared the rows by then, so the
    // hidden list is emptied while the spinner shows.
    m_listStack->setCurrentIndex(c->loaded() ? 1 : 0);
    std::vector<BreakdownLine> lines;
    lines.reserve(c->rows.size());
    for (const Json& row : c->rows) {
        const QString tax = c->kind.taxText ? SaleRowText::taxText(row) : QString();
        // The shown and the spoken name get the same key, tax flag and name rule, so what a screen
        // reader says matches the row. An empty second text stands for a page without quantities.
        lines.push_back({SaleRowText::rowName(row, c->kind.nameKey, c->kind.names) + tax,
                         c->kind.quantity ? SaleRowText::getPrice(row) : QString(), SaleRowText::amount(row),
                         SaleRowText::spokenRowName(row, c->kind.nameKey, c->kind.taxText, c->kind.names)});
    }
    m_list->setLines(std::move(lines));
    m_list->setAccessibleName(tr_(QString::fromUtf8(c->kind.headingKey)));
    m_total->setText(SaleRowText::number(c->getTotalPrice().toDouble()));
    m_total->setAccessibleName(m_total->text());
}
