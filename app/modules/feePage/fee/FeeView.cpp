#include "modules/feePage/fee/FeeView.h"

#include "constant/FontStyleConstant.h"
#include "modules/feePage/fee/FeeController.h"
#include "services/session/HomeController.h"
#include "modules/sales/breakdown/SaleBreakdownController.h"
#include "modules/sales/widget/BreakdownList.h"
#include "modules/sales/widget/SaleRowText.h"
#include "modules/sales/widget/StatisticsOverviewPages.h"
#include "modules/sales/widget/SummaryTile.h"
#include "services/session/ZorvMenuPermit.h"
#include "toolkit/Debouncer.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/PageView.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/JsonMembers.h"
#include "widget/ListPageLoadGate.h"
#include "widget/NavigationDrawer.h"
#include "widget/ShopTitleAction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using JsonMembers::member;
using toolkit::shi;
using toolkit::swi;

namespace {

// A section of the tip summary: its list in the answer, its title and how its rows read.
struct Section {
    const char* listKey;
    const char* titleKey;
    const char* route;
    const char* nameKey;
    bool quantity;
    bool taxText;
};

const Section sections[] = {
    {"goodsList", "项目", "/goods", "goodsName", true, false},
    {"typeList", "类别", "/fee-type", "typeName", false, true},
    {"userList", "员工", "/fee-staff", "userName", false, false},
};

}  // namespace

FeeView::FeeView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<FeeController>();
    m_period = std::make_unique<SalePeriodSelector>(SalePeriodHost::forOverview(c, [this](int index) { c->pageChange(index); }));

    m_overview = std::make_unique<StatisticsOverviewPages>(this, m_period.get(), salePhoto());
    m_overview->jumpToPage(c->pageIndex());
    toolkit::observe(this, {&c->pageIndex}, [this] { showPage(c->pageIndex()); });
}

void FeeView::showPage(int index)
{
    // A picked shop is applied by the action; on the calendar page it waits for the next load.
    m_overview->showPage(index, QStringLiteral("小费"), [this] {
        return ShopTitleAction::create(this, [this](const Json&) {
            if (c->pageIndex() != 1)
                c->reloadOverview();
        });
    });
}

QWidget* FeeView::salePhoto()
{
    // The summary card and the sections are the two fixed rows of a list with pull-to-refresh.
    m_list = new toolkit::ListContainer;
    m_list->setObjectName(QStringLiteral("tipSummaryPage"));
    m_list->setStyleSheet(QStringLiteral("#tipSummaryPage{background:white;border:none;}"));
    m_list->setLoadWhenPulledPastTheEnd(false);
    auto* cardRow = new QWidget;
    auto* cardLayout = new QHBoxLayout(cardRow);
    cardLayout->setContentsMargins(0, shi(12), 0, 0);
    cardLayout->addWidget(summaryCard(), 0, Qt::AlignHCenter);
    m_sections = new QWidget;
    m_sectionsLayout = new QVBoxLayout(m_sections);
    m_sectionsLayout->setContentsMargins(swi(16), shi(8), swi(16), shi(16));
    m_sectionsLayout->setSpacing(shi(12));

    toolkit::ListContainer::RowDelegate rows;
    rows.kind = [](int row) { return row; };
    rows.create = [this, cardRow](int kind) -> QWidget* { return kind == 0 ? cardRow : m_sections; };
    rows.bind = [](QWidget*, int) {};
    m_list->setDelegate(rows);
    m_list->setRowCount(2);
    // A pull loads again; the indicator turns for a fixed second, however long the load takes.
    m_list->setOnRefresh([this]() -> Future<Done> {
        c->getSale();
        return toolkit::delayed(this, 1000);
    });
    toolkit::observe(m_sections, {&c->summary}, [this] {
        rebuildSections();
        m_sections->adjustSize();
        m_list->updateRow(1);
    });
    return m_list;
}

QWidget* FeeView::summaryCard()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#summaryCard{background:white;}"));
    card->setFixedSize(swi(343), shi(390));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, shi(8), 0, 0);
    auto* heading = new QLabel(tr_(QStringLiteral("销售汇总")), card);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew500_18());
    layout->addWidget(heading);
    m_figures = new SummaryFigures(SummaryCaptions::Tips);
    layout->addWidget(new ListPageLoadGate(&c->loading, &c->failed, [this] { c->retryListLoad(); }, m_figures), 1);
    toolkit::observe(card, {&c->summary, &c->pageIndex}, [this] { m_figures->setSummary(c->summary(), c->range.groupDate); });
    return card;
}

void FeeView::rebuildSections()
{
    while (QLayoutItem* item = m_sectionsLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const Json& summary = c->summary();
    for (const Section& section : sections) {
        const Json& rows = member(summary, section.listKey);
        if (rows.is_null())
            continue;  // a list the answer lacks hides its section
        auto* box = new QWidget(m_sections);
        box->setObjectName(QStringLiteral("tipSection"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(shi(6));
        auto* title = new QLabel(tr_(QString::fromUtf8(section.titleKey)), box);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(FontStyleConstant::fontStylew500_16());
        boxLayout->addWidget(title);
        std::vector<BreakdownLine> lines;
        if (rows.is_array()) {
            for (const Json& row : rows)
                lines.push_back({SaleRowText::rowName(row, section.nameKey) + (section.taxText ? SaleRowText::taxText(row) : QString()),
                                 section.quantity ? FeeController::getPrice(row) : QString(), SaleRowText::amount(row)});
        }
        auto* list = new BreakdownList(box);
        list->setObjectName(QString::fromLatin1(section.listKey));
        list->setAccessibleName(title->text());
        list->setLines(std::move(lines));
        const char* route = section.route;
        const char* listKey = section.listKey;
        list->setOnActivate([this, route, listKey](int) { openSection(route, listKey); });
        boxLayout->addWidget(list);
        m_sectionsLayout->addWidget(box);
        // Shown now, not at the layout's deferred show, so the list measures the real height.
        box->show();
    }
}

void FeeView::openSection(const char* route, const char* listKey)
{
    const QString name = QString::fromLatin1(route);
    // The item page belongs to the sales menu: a user without it stays here.
    const auto& user = c->homeController->userDetail;
    if (!ZorvMenuPermit::canOpenRoute(name, user ? user->menuDtoList : Json()))
        return;
    const Json& rows = member(c->summary(), listKey);
    toolkit::Navigator::instance().toNamed(
        name, SaleBreakdownController::routeArguments(listKey, rows.is_array() ? rows : Json::array(), &c->selectDate, c));
}
