/*
 * Shows the tip overview and leads from it to the breakdown pages. The controller's summary is the
 * single source: when it changes, the figures are drawn again and the sections are rebuilt from
 * the table below. A tap on a section row checks the user's menu permit, then opens the section's
 * route with the rows already loaded, the selected date and the controller, so that page can start
 * without its own request.
 */
#include "modules/feePage/fee/FeeView.h"

#include "modules/feePage/fee/FeeController.h"
#include "services/session/HomeController.h"
#include "services/session/ZorvMenuPermit.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/json/JsonMembers.h"
#include "widget/PagedListView.h"
#include "widget/statistics/SaleBreakdownController.h"
#include "widget/statistics/SaleRowText.h"
#include "widget/statistics/StatisticsOverviewPages.h"
#include "widget/statistics/StatisticsSummaryPage.h"

using JsonMembers::member;

namespace {

// A section of the tip summary: its list in the answer, its title and how its rows read.
struct Section {
    // Names the member of the summary that holds the rows; it also becomes the list's object name
    // and the key handed to the breakdown page.
    const char* listKey;
    const char* titleKey;
    const char* route;
    const char* nameKey;
    // When false, the quantity text of the section's rows stays blank.
    bool quantity;
    // When true, the tax text is appended to the shown name, and the spoken name is told of it
    // too.
    bool taxText;
    SaleRowText::NameRule names;
};

// The sections appear on the page in this order.
const Section sections[] = {
    {"goodsList", "项目", "/goods", "goodsName", true, false, SaleRowText::NameRule::AsSent},
    {"typeList", "类别", "/fee-type", "typeName", false, true, SaleRowText::NameRule::Category},
    {"userList", "员工", "/fee-staff", "userName", false, false, SaleRowText::NameRule::AsSent},
};

}  // namespace

FeeView::FeeView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<FeeController>();
    m_period = std::make_unique<SalePeriodSelector>(SalePeriodHost::forOverview(c, [this](int index) { c->pageChange(index); }));

    // The pages get a raw pointer to the period selector, so the selector is made first. The
    // member order in the class also destroys the pages before the selector.
    m_overview = std::make_unique<StatisticsOverviewPages>(this, m_period.get(), salePhoto());
    m_overview->followPages(this, QStringLiteral("小费"), c);
}

QWidget* FeeView::salePhoto()
{
    StatisticsSummaryPage::Options options;
    options.listName = QStringLiteral("tipSummaryPage");
    options.title = tr_(QStringLiteral("小费"));
    options.captions = SummaryCaptions::Tips;
    options.loading = &c->loading;
    options.failed = &c->failed;
    options.retry = [this] { c->retryListLoad(); };
    options.reload = [this] { c->getSale(); };
    options.sectionsBottom = 16;
    m_page = new StatisticsSummaryPage(std::move(options));
    // The page index is observed along with the summary because groupDate is read from the range
    // only when this callback runs.
    toolkit::observe(m_page->figures(), {&c->summary, &c->pageIndex}, [this] { m_page->figures()->setSummary(c->summary(), c->range.groupDate); });
    toolkit::observe(m_page, {&c->summary}, [this] { m_page->setSections([this] { rebuildSections(); }); });
    return m_page;
}

toolkit::ListContainer* FeeView::summaryList() const
{
    return m_page->view()->list();
}

void FeeView::rebuildSections()
{
    const Json& summary = c->summary();
    for (const Section& section : sections) {
        const Json& rows = member(summary, section.listKey);
        if (rows.is_null())
            continue;  // a list the answer lacks hides its section
        std::vector<BreakdownLine> lines;
        // A member that is present but is no array still gets its section, without rows.
        if (rows.is_array()) {
            for (const Json& row : rows) {
                const QString tax = section.taxText ? SaleRowText::taxText(row) : QString();
                lines.push_back({SaleRowText::rowName(row, section.nameKey, section.names) + tax,
                                 section.quantity ? FeeController::getPrice(row) : QString(), SaleRowText::amount(row),
                                 SaleRowText::spokenRowName(row, section.nameKey, section.taxText, section.names)});
            }
        }
        const char* route = section.route;
        const char* listKey = section.listKey;
        BreakdownList* list = m_page->addSection(tr_(QString::fromUtf8(section.titleKey)), std::move(lines),
                                                 [this, route, listKey](int) { openSection(route, listKey); },
                                                 QStringLiteral("tipSection"));
        list->setObjectName(QString::fromLatin1(section.listKey));
    }
}

void FeeView::openSection(const char* route, const char* listKey)
{
    const QString name = QString::fromLatin1(route);
    // The item page belongs to the sales menu: a user without it stays here.
    const auto& user = c->homeController->userDetail;
    if (!ZorvMenuPermit::canOpenRoute(name, user ? user->menuDtoList : Json()))
        return;
    // The rows are read at the tap, not kept from when the section was built; anything but an
    // array is passed on as an empty list.
    const Json& rows = member(c->summary(), listKey);
    toolkit::Navigator::instance().toNamed(
        name, SaleBreakdownController::routeArguments(listKey, rows.is_array() ? rows : Json::array(), &c->selectDate, c));
}
