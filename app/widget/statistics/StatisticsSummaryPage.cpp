#include "widget/statistics/StatisticsSummaryPage.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusTools.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/ListPageLoadGate.h"
#include "widget/PagedListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using toolkit::scaledHeight;
using toolkit::scaledWidth;

StatisticsSummaryPage::StatisticsSummaryPage(Options options, QWidget* parent) : QWidget(parent)
{
    PagedListView::Options list;
    std::function<void()> reload = options.reload;
    list.refresh = [reload]() -> Future<Done> {
        reload();
        return Future<Done>::ready(Done {});
    };
    list.pullEnd = PagedListView::PullEnd::AfterFixedTime;
    list.pullMs = 1000;
    m_view = new PagedListView(std::move(list));
    toolkit::ListContainer* rows = m_view->list();
    rows->setObjectName(options.listName);
    rows->setAccessibleName(options.title);
    rows->setStyleSheet(QStringLiteral("#%1{background:white;border:none;}").arg(options.listName));
    rows->setLoadWhenPulledPastTheEnd(false);
    // The card and the sections are the page, not rows to choose: Tab goes to the chart and the
    // breakdown lists inside them, and one that takes the focus out of sight is brought into it.
    // The card stays while the sections are read far below it, so Shift+Tab goes back up to the
    // chart and a screen reader still finds the summary.
    rows->setFocusPolicy(Qt::NoFocus);
    rows->setKeepsEveryRow(true);
    toolkit::keepFocusInView(rows);

    auto* cardRow = new QWidget;
    auto* cardLayout = new QHBoxLayout(cardRow);
    cardLayout->setContentsMargins(0, scaledHeight(12), 0, 0);
    cardLayout->addWidget(summaryCard(options), 0, Qt::AlignHCenter);
    // The card is a row of the list: a screen reader on it hears its heading and every figure
    // with its caption, named anew whenever the figures change.
    const QString heading = tr_(QStringLiteral("销售汇总"));
    const auto nameCard = [cardRow, heading, figures = m_figures] {
        cardRow->setAccessibleName(toolkit::spokenJoin({heading, figures->spokenText()}));
    };
    nameCard();
    connect(m_figures, &SummaryFigures::summaryShown, cardRow, nameCard);
    m_sections = new QWidget;
    m_sectionsLayout = new QVBoxLayout(m_sections);
    m_sectionsLayout->setContentsMargins(scaledWidth(16), scaledHeight(8), scaledWidth(16), scaledHeight(options.sectionsBottom));
    m_sectionsLayout->setSpacing(scaledHeight(12));
    markSectionsShown();

    toolkit::ListContainer::RowDelegate delegate;
    delegate.kind = [](int row) { return row; };
    delegate.create = [this, cardRow](int kind) -> QWidget* { return kind == 0 ? cardRow : m_sections; };
    delegate.bind = [](QWidget*, int) {};
    m_view->setDelegate(delegate);
    m_view->showRows(2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QWidget* StatisticsSummaryPage::summaryCard(const Options& options)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("summaryCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#summaryCard{background:white;}"));
    // The design height at least; taller when a language's captions wrap, so the chart's labels
    // are never cut at the card's bottom.
    card->setFixedWidth(scaledWidth(SummaryFigures::cardWidth));
    card->setMinimumHeight(scaledHeight(390));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(0, scaledHeight(8), 0, 0);
    auto* heading = new toolkit::Label(tr_(QStringLiteral("销售汇总")), card);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew500_18());
    layout->addWidget(heading);
    m_figures = new SummaryFigures(options.captions);
    layout->addWidget(new ListPageLoadGate(options.loading, options.failed, options.retry, m_figures), 1);
    return card;
}

void StatisticsSummaryPage::setSections(const std::function<void()>& fill)
{
    while (QLayoutItem* item = m_sectionsLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once: until it is deleted, a section of the period left behind would
            // still count as shown, read to a screen reader as the new period's rows.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    fill();
    markSectionsShown();
    m_sections->adjustSize();
    m_view->list()->updateRow(1);
}

BreakdownList* StatisticsSummaryPage::addSection(const QString& title, std::vector<BreakdownLine> lines,
                                                 std::function<void(int)> onActivate, const QString& boxName)
{
    auto* box = new QWidget(m_sections);
    box->setObjectName(boxName);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(scaledHeight(6));
    auto* heading = new toolkit::Label(title, box);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(FontStyleConstant::fontStylew500_16());
    boxLayout->addWidget(heading);
    auto* list = new BreakdownList(box);
    list->setAccessibleName(title);
    list->setHeading(heading);
    list->setLines(std::move(lines));
    list->setOnActivate(std::move(onActivate));
    boxLayout->addWidget(list);
    m_sectionsLayout->addWidget(box);
    // Shown now, not at the layout's deferred show, so the list measures the real height.
    box->show();
    return list;
}

void StatisticsSummaryPage::markSectionsShown()
{
    // Without a section the row is only its margins: a blank strip a screen reader would stop
    // on as an item with nothing to say.
    bool any = false;
    for (int i = 0; i < m_sectionsLayout->count() && !any; ++i)
        any = m_sectionsLayout->itemAt(i)->widget() != nullptr;
    toolkit::setDecorative(m_sections, !any);
}

void StatisticsSummaryPage::addSectionsSpacing(int height)
{
    m_sectionsLayout->addSpacing(height);
}
