// Scrolling a list container of 10,000 composite rows: the row widgets are pooled, so the cost of
// a step does not grow with the number of rows. The paged case fills an order list as its screens
// do: pages of 20 through PagedQuery, grouped by day in DayGroups, shown by PagedListView.
#include "toolkit/ListContainer.h"
#include "utils/dates/DayGroups.h"
#include "utils/requests/PagedQuery.h"
#include "widget/PagedListView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <optional>

using toolkit::ListContainer;

namespace {

constexpr int kRows = 10000;
// One wheel notch.
constexpr int kStep = 120;

class OrderCard : public QWidget {
public:
    OrderCard()
    {
        setFixedHeight(72);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(16, 8, 16, 8);
        title = new QLabel(this);
        amount = new QLabel(this);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        time = new QLabel(this);
        grid->addWidget(title, 0, 0);
        grid->addWidget(amount, 0, 1);
        grid->addWidget(time, 1, 0, 1, 2);
    }
    QLabel* title;
    QLabel* amount;
    QLabel* time;
};

std::unique_ptr<ListContainer> makeList()
{
    auto list = std::make_unique<ListContainer>();
    ListContainer::RowDelegate delegate;
    delegate.create = [](int) { return new OrderCard; };
    delegate.bind = [](QWidget* w, int row) {
        auto* card = static_cast<OrderCard*>(w);
        card->title->setText(QStringLiteral("Order #%1").arg(100000 + row));
        card->amount->setText(QString::number(row * 3.25, 'f', 2));
        card->time->setText(QStringLiteral("2024-05-06 12:%1").arg(row % 60, 2, 10, QLatin1Char('0')));
    };
    list->setDelegate(delegate);
    list->setRowCount(kRows);
    list->resize(430, 800);
    list->show();
    QCoreApplication::processEvents();
    return list;
}

// Top to bottom in wheel-notch steps: every step places the rows and binds those that came in.
void BM_ScrollThroughTenThousandRows(benchmark::State& state)
{
    auto list = makeList();
    QScrollBar* bar = list->verticalScrollBar();
    for (auto _ : state) {
        for (int v = 0; v <= bar->maximum(); v += kStep)
            bar->setValue(v);
        bar->setValue(0);
    }
    state.counters["steps"] = bar->maximum() / kStep + 1;
    state.counters["rowWidgets"] = list->createdRowWidgets();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ScrollThroughTenThousandRows)->Unit(benchmark::kMillisecond);

// One scroll step with its frame drawn, anywhere in the list.
void BM_ScrollStepWithFrame(benchmark::State& state)
{
    auto list = makeList();
    QScrollBar* bar = list->verticalScrollBar();
    QImage frame(list->size(), QImage::Format_ARGB32_Premultiplied);
    int v = 0;
    for (auto _ : state) {
        v = (v + kStep * 37) % bar->maximum();
        bar->setValue(v);
        list->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ScrollStepWithFrame)->Unit(benchmark::kMicrosecond);

// A refresh that replaces all 10,000 rows while the list is scrolled halfway.
void BM_ReplaceTenThousandRows(benchmark::State& state)
{
    auto list = makeList();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    for (auto _ : state)
        list->setRowCount(kRows);
}
BENCHMARK(BM_ReplaceTenThousandRows)->Unit(benchmark::kMicrosecond);

struct PagedOrder {
    QString code;
    QString amount;
    QString time;
};

class DayHeader : public QLabel {
public:
    DayHeader() { setFixedHeight(36); }
};

// 10,000 orders arrive in pages of 20, newest first, about 48 a day (a day often spans two
// pages), each page appended to the shown list while it is scrolled to its end, as load-more
// does; then the whole list is scrolled from top to bottom. Row widgets are made only for the
// rows on screen, whatever the number of rows.
void BM_TenThousandRowsInPagesOfTwenty(benchmark::State& state)
{
    constexpr int kOrdersPerDay = 48;
    for (auto _ : state) {
        PagedQuery paging(20);
        DayGroups<PagedOrder> groups;
        PagedListView::Options options;
        options.loadMore = [] { return Future<Done>::ready(Done {}); };
        PagedListView view(std::move(options));
        ListContainer::RowDelegate delegate;
        delegate.kind = [&groups](int i) { return groups.entry(i).kind == DayGroups<PagedOrder>::Kind::Header ? 0 : 1; };
        delegate.create = [](int kind) -> QWidget* {
            if (kind == 0)
                return new DayHeader;
            return new OrderCard;
        };
        delegate.bind = [&groups](QWidget* w, int i) {
            if (groups.entry(i).kind == DayGroups<PagedOrder>::Kind::Header) {
                static_cast<DayHeader*>(w)->setText(groups.groupOf(i).day);
                return;
            }
            const PagedOrder& order = groups.rowAt(i);
            auto* card = static_cast<OrderCard*>(w);
            card->title->setText(order.code);
            card->amount->setText(order.amount);
            card->time->setText(order.time);
        };
        view.setDelegate(delegate);
        view.resize(430, 800);
        view.show();
        QCoreApplication::processEvents();
        QScrollBar* bar = view.list()->verticalScrollBar();

        std::optional<PagedQuery::Ticket> ticket = paging.fresh();
        while (ticket) {
            const int first = (ticket->page - 1) * ticket->size;
            for (int n = first; n < first + ticket->size && n < kRows; ++n) {
                const int day = n / kOrdersPerDay;
                PagedOrder order {QStringLiteral("Order #%1").arg(100000 + n), QString::number(n * 3.25, 'f', 2),
                                  QStringLiteral("12:%1:00").arg(n % 60, 2, 10, QLatin1Char('0'))};
                const QString key = order.code;
                groups.add(QStringLiteral("2024-%1 day").arg(day, 3, 10, QLatin1Char('0')), std::move(order), key);
            }
            paging.succeeded(*ticket, kRows);
            view.showRows(groups.size(), groups.takeChangedFrom());
            bar->setValue(bar->maximum());
            ticket = paging.next();
        }
        for (int v = 0; v <= bar->maximum(); v += kStep)
            bar->setValue(v);
        state.counters["entries"] = groups.size();
        state.counters["rowWidgets"] = view.list()->createdRowWidgets();
        if (view.list()->createdRowWidgets() > 100)
            state.SkipWithError("a row widget per row");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TenThousandRowsInPagesOfTwenty)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
