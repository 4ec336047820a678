#include "modules/sales/sale/SaleView.h"

#include "constant/FontStyleConstant.h"
#include "services/session/HomeController.h"
#include "modules/sales/breakdown/SaleBreakdownController.h"
#include "modules/sales/sale/SaleController.h"
#include "modules/sales/widget/BreakdownList.h"
#include "modules/sales/widget/SaleRowText.h"
#include "modules/sales/widget/StatisticsOverviewPages.h"
#include "modules/sales/widget/SummaryTile.h"
#include "toolkit/IconButton.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageFrame.h"
#include "toolkit/PageView.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"
#include "widget/AppImage.h"
#include "widget/LoadRetryIcon.h"
#include "widget/NavigationDrawer.h"
#include "widget/ShopPickerRoute.h"
#include "widget/Spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using toolkit::shi;
using toolkit::ssp;
using toolkit::swi;

SaleView::SaleView(QWidget* parent) : QWidget(parent)
{
    c = toolkit::find<SaleController>();
    m_period = std::make_unique<SalePeriodSelector>(SalePeriodHost::forOverview(c, [this](int index) { c->pageChange(index); }));

    m_overview = std::make_unique<StatisticsOverviewPages>(this, m_period.get(), salePhoto());
    m_overview->jumpToPage(c->pageIndex());
    toolkit::observe(this, {&c->pageIndex}, [this] { showPage(c->pageIndex()); });
}

void SaleView::showPage(int index)
{
    m_overview->showPage(index, QStringLiteral("销售"), [this] {
        auto* shop = new toolkit::IconButton(
            QIcon(AppImage::pixmap(QStringLiteral("./images/3.0x/shop_icon3x.png"), QSize(swi(24), swi(24)), 2.0)),
            tr_(QStringLiteral("店铺")), [this] { pickShop(); });
        shop->setIconEdge(swi(24));
        shop->setObjectName(QStringLiteral("shopIcon"));
        return shop;
    });
}

void SaleView::refresh()
{
    c->cancelInFlight();
    c->getSale();
}

void SaleView::pickShop()
{
    QPointer<SaleController> controller(c);
    ShopPickerRoute::pickSaleShop(this, c->homeController->saleShop).then(this, [controller](const std::optional<Json>& shop) {
        if (!controller || !shop)
            return;
        controller->applyPickedShop(*shop);
    });
}

QWidget* SaleView::salePhoto()
{
    // The summary card and the sections are the two fixed rows of a list with pull-to-refresh.
    auto* list = new toolkit::ListContainer;
    list->setObjectName(QStringLiteral("summaryPage"));
    list->setStyleSheet(QStringLiteral("#summaryPage{background:white;border:none;}"));
    list->setLoadWhenPulledPastTheEnd(false);
    QWidget* card = summaryCard();
    m_sections = new QWidget;
    m_sectionsLayout = new QVBoxLayout(m_sections);
    m_sectionsLayout->setContentsMargins(swi(16), shi(8), swi(16), 0);
    m_sectionsLayout->setSpacing(shi(12));
    auto* cardRow = new QWidget;
    auto* cardLayout = new QHBoxLayout(cardRow);
    cardLayout->setContentsMargins(0, shi(12), 0, 0);
    cardLayout->addWidget(card, 0, Qt::AlignHCenter);

    toolkit::ListContainer::RowDelegate rows;
    rows.kind = [](int row) { return row; };
    rows.create = [cardRow, this](int kind) -> QWidget* { return kind == 0 ? cardRow : m_sections; };
    rows.bind = [](QWidget*, int) {};
    list->setDelegate(rows);
    list->setRowCount(2);
    // Pulling down loads again; the indicator turns for a fixed second, however long that takes.
    list->setOnRefresh([this]() -> Future<Done> {
        refresh();
        Promise<Done> shown;
        QTimer::singleShot(1000, this, [shown] { shown.resolve(Done {}); });
        return shown.future();
    });

    // The breakdown sections rebuild on their own, without touching the summary card.
    toolkit::observe(m_sections,
                     {&c->itemsVisibility, &c->categoryVisibility, &c->discountVisibility, &c->staffVisibility,
                      &c->feeRows, &c->goodsRows, &c->typeRows, &c->discountRows, &c->userRows},
                     [this, list] {
                         _saleBreakdownSections();
                         m_sections->adjustSize();
                         list->updateRow(1);
                     });
    return list;
}

QWidget* SaleView::summaryCard()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#summaryCard{background:white;}"));
    // The design height at least; taller when a language's captions wrap, so the chart's
    // labels are never cut at the card's bottom.
    card->setFixedWidth(swi(343));
    card->setMinimumHeight(shi(390));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, shi(8), 0, 0);
    auto* heading = new QLabel(tr_(QStringLiteral("销售汇总")), card);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew500_18());
    layout->addWidget(heading);

    m_cardStack = new QStackedWidget(card);
    // 0: loading
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(new Spinner(loading, swi(28)), 0, Qt::AlignCenter);
    m_cardStack->addWidget(loading);
    // 1: failed
    auto* failed = new QWidget;
    auto* failedLayout = new QVBoxLayout(failed);
    auto* retry = new LoadRetryIcon([this] { c->retrySaleSummary(); }, failed);
    retry->setObjectName(QStringLiteral("summaryRetry"));
    failedLayout->addWidget(retry, 0, Qt::AlignCenter);
    m_cardStack->addWidget(failed);
    // 2: tiles, captions, chart
    m_figures = new SummaryFigures(SummaryCaptions::Sales);
    m_cardStack->addWidget(m_figures);
    layout->addWidget(m_cardStack, 1);

    toolkit::observe(card, {&c->summaryLoading, &c->summaryFailed, &c->summary}, [this] { rebuildSummary(); });
    return card;
}

void SaleView::rebuildSummary()
{
    if (c->summaryLoading()) {
        m_cardStack->setCurrentIndex(0);
        return;
    }
    if (c->summaryFailed()) {
        m_cardStack->setCurrentIndex(1);
        return;
    }
    m_cardStack->setCurrentIndex(2);
    m_figures->setSummary(c->summary(), c->range.groupDate);
}

void SaleView::_saleBreakdownSections()
{
    while (QLayoutItem* item = m_sectionsLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    struct Section {
        int state;
        const char* titleKey;
        const char* route;
        const char* listKey;
        const Json* rows;
        const char* nameKey;
        bool quantity;
    };
    const Section sections[] = {
        {c->itemsVisibility(), "项目1", "/goods", "goodsList", &c->goodsRows(), "goodsName", true},
        {c->categoryVisibility(), "类别", "/category", "typeList", &c->typeRows(), "typeName", true},
        {c->discountVisibility(), "折扣", "/discount", "discountList", &c->discountRows(), "typeName", true},
        {c->staffVisibility(), "员工", "/staff", "userList", &c->userRows(), "userName", false},
    };
    bool any = false;
    for (const Section& section : sections) {
        if (section.state != 1)
            continue;
        any = true;
        auto* box = new QWidget(m_sections);
        box->setObjectName(QStringLiteral("breakdownSection"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(shi(6));
        auto* title = new QLabel(tr_(QString::fromUtf8(section.titleKey)), box);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(FontStyleConstant::fontStylew500_16());
        boxLayout->addWidget(title);

        std::vector<BreakdownLine> lines;
        int feeCount = 0;
        if (qstrcmp(section.route, "/goods") == 0) {
            for (const Json& fee : c->feeRows()) {
                lines.push_back({SaleRowText::rowName(fee, "feeName"), QString(), SaleRowText::amount(fee)});
                ++feeCount;
            }
        }
        for (const Json& row : *section.rows)
            lines.push_back({SaleRowText::rowName(row, section.nameKey),
                             section.quantity ? SaleRowText::getPrice(row) : QString(), SaleRowText::amount(row)});
        auto* list = new BreakdownList(box);
        list->setAccessibleName(title->text());
        list->setLines(std::move(lines));
        const QString route = QString::fromLatin1(section.route);
        const char* listKey = section.listKey;
        const Json* rows = section.rows;
        list->setOnActivate([this, route, listKey, rows, feeCount](int index) {
            if (index < feeCount)
                return;  // fee rows open nothing
            toolkit::Navigator::instance().toNamed(route, SaleBreakdownController::routeArguments(listKey, *rows, &c->selectDate, c));
        });
        boxLayout->addWidget(list);
        m_sectionsLayout->addWidget(box);
        // Shown now, not at the layout's deferred show, so the list measures the real height.
        box->show();
    }
    if (any)
        m_sectionsLayout->addSpacing(shi(16));
}
