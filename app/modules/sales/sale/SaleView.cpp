/*
 * Builds the sales overview page from the state held by SaleController. The constructor looks up
 * the controller, wires a period selector to it and hands the page built by salePhoto to the
 * overview pages. After that, observers drive the display: a change of the summary refills the
 * figures, while a change of a section state or row list rebuilds the breakdown sections. A tap on
 * a breakdown row opens that section's route and passes the rows and the controller along.
 */
#include "modules/sales/sale/SaleView.h"

#include "modules/sales/sale/SaleController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/statistics/SaleBreakdownController.h"
#include "widget/statistics/SaleRowText.h"
#include "widget/statistics/StatisticsSummaryPage.h"

using toolkit::scaledHeight;

// The order matters: the selector's callback and salePhoto both use c, and the overview takes a
// plain pointer to the selector. Because m_overview is declared after m_period, it is also
// destroyed first.
SaleView::SaleView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<SaleController>();
    m_period = std::make_unique<SalePeriodSelector>(SalePeriodHost::forOverview(c, [this](int index) { c->pageChange(index); }));

    m_overview = std::make_unique<StatisticsOverviewPages>(this, m_period.get(), salePhoto());
    m_overview->followPages(this, QStringLiteral("销售"), c);
}

void SaleView::refresh()
{
    c->reloadOverview();
}

QWidget* SaleView::salePhoto()
{
    StatisticsSummaryPage::Options options;
    options.listName = QStringLiteral("summaryPage");
    options.title = tr_(QStringLiteral("销售"));
    options.captions = SummaryCaptions::Sales;
    options.loading = &c->summaryLoading;
    options.failed = &c->summaryFailed;
    options.retry = [this] { c->retrySaleSummary(); };
    options.reload = [this] { refresh(); };
    m_page = new StatisticsSummaryPage(std::move(options));
    // The range is not among the observed values, so its grouping is read at the moment the
    // summary changes.
    toolkit::observe(m_page->figures(), {&c->summary}, [this] { m_page->figures()->setSummary(c->summary(), c->range.groupDate); });
    // The breakdown sections rebuild on their own, without touching the summary card.
    toolkit::observe(m_page,
                     {&c->itemsVisibility, &c->categoryVisibility, &c->discountVisibility, &c->staffVisibility,
                      &c->feeRows, &c->goodsRows, &c->typeRows, &c->discountRows, &c->userRows},
                     [this] { m_page->setSections([this] { _saleBreakdownSections(); }); });
    return m_page;
}

void SaleView::_saleBreakdownSections()
{
    struct Section {
        int state;
        const char* titleKey;
        const char* route;
        const char* listKey;
        const Json* rows;
        const char* nameKey;
        bool quantity;
        SaleRowText::NameRule names = SaleRowText::NameRule::AsSent;
    };
    const Section sections[] = {
        {c->itemsVisibility(), "项目1", "/goods", "goodsList", &c->goodsRows(), "goodsName", true},
        {c->categoryVisibility(), "类别", "/category", "typeList", &c->typeRows(), "typeName", true, SaleRowText::NameRule::Category},
        {c->discountVisibility(), "折扣", "/discount", "discountList", &c->discountRows(), "typeName", true},
        {c->staffVisibility(), "员工", "/staff", "userList", &c->userRows(), "userName", false},
    };
    bool any = false;
    for (const Section& section : sections) {
        // States 0 and 2 both leave the section out.
        if (section.state != 1)
            continue;
        any = true;
        std::vector<BreakdownLine> lines;
        // Fees head the goods section and carry no quantity. With two fees and three goods,
        // indexes 0 and 1 are fees and 2 to 4 are goods.
        int feeCount = 0;
        if (qstrcmp(section.route, "/goods") == 0) {
            for (const Json& fee : c->feeRows()) {
                lines.push_back({SaleRowText::rowName(fee, "feeName"), QString(), SaleRowText::amount(fee),
                                 SaleRowText::wholeRowName(fee, "feeName")});
                ++feeCount;
            }
        }
        for (const Json& row : *section.rows)
            lines.push_back({SaleRowText::rowName(row, section.nameKey, section.names),
                             section.quantity ? SaleRowText::getPrice(row) : QString(), SaleRowText::amount(row),
                             SaleRowText::wholeRowName(row, section.nameKey, section.names)});
        const QString route = QString::fromLatin1(section.route);
        const char* listKey = section.listKey;
        // The tap handler keeps this pointer into the controller's list, not a copy, so the
        // controller has to outlive the section.
        const Json* rows = section.rows;
        m_page->addSection(
            tr_(QString::fromUtf8(section.titleKey)), std::move(lines),
            [this, route, listKey, rows, feeCount](int index) {
                if (index < feeCount)
                    return;  // fee rows open nothing
                toolkit::Navigator::instance().toNamed(route, SaleBreakdownController::routeArguments(listKey, *rows, &c->selectDate, c));
            },
            QStringLiteral("breakdownSection"));
    }
    if (any)
        m_page->addSectionsSpacing(scaledHeight(16));
}
