// Scrolling a list container of 10,000 composite rows: the row widgets are pooled, so the cost of
// a step does not grow with the number of rows.
#include "toolkit/ListContainer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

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
