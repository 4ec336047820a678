// A year's overview with a full breakdown (1,000 goods, 200 categories, 100 employees) must be
// decoded and drawn in its first frame within 100 ms of the answers' arrival; so must a year's
// tip overview of the same size.
#include "http/HttpsClient.h"
#include "modules/feePage/fee/FeeController.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/sales/sale/SaleController.h"
#include "modules/sales/sale/SaleView.h"
#include "services/session/HomeController.h"
#include "toolkit/Json.h"
#include "toolkit/Registry.h"
#include "widget/statistics/BreakdownList.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

// Twelve monthly rows whose amounts add up to the total: 1000.5 times 78 (the sum of 1 to 12) is
// 78039.0.
QByteArray summaryAnswer()
{
    Json list = Json::array();
    // The month is padded to two digits, so m = 3 gives "2024-03".
    for (int m = 1; m <= 12; ++m)
        list.push_back({{"date", QStringLiteral("2024-%1").arg(m, 2, 10, QLatin1Char('0')).toStdString()},
                        {"amount", 1000.5 * m}, {"aveAmount", 12.25}, {"num", 80 * m}});
    Json data = {{"num", 7800}, {"amount", 78039.0}, {"aveAmount", 10.01}, {"saleList", list}};
    return QByteArray::fromStdString(Json({{"code", 200}, {"msg", "ok"}, {"data", data}}).dump());
}

// Goods amounts rise from 3.5 to 3,500, so no two goods tie, and every fifth one carries a refund.
// The fee and discount sections hold one entry each, the discount with a negative amount, so all
// five sections have something to draw.
QByteArray breakdownAnswer()
{
    Json goods = Json::array(), types = Json::array(), users = Json::array();
    for (int i = 0; i < 1000; ++i)
        goods.push_back({{"goodsName", "Goods item number " + std::to_string(i)}, {"num", i % 17 + 1}, {"refundNum", i % 5 == 0 ? 1 : 0},
                         {"amount", 3.5 * (i + 1)}});
    for (int i = 0; i < 200; ++i)
        types.push_back({{"typeId", i}, {"typeName", "Category " + std::to_string(i)}, {"num", i + 1}, {"refundNum", 0}, {"amount", 11.0 * (i + 1)}});
    for (int i = 0; i < 100; ++i)
        users.push_back({{"userName", "Employee " + std::to_string(i)}, {"amount", 120.0 + i}});
    Json data = {{"Fee", Json::array({{{"feeName", "Service"}, {"amount", 40}}})}, {"Goods", goods}, {"Type", types},
                 {"User", users}, {"Discount", Json::array({{{"typeName", "Happy hour"}, {"num", 3}, {"amount", -12.5}}})}};
    return QByteArray::fromStdString(Json({{"code", 200}, {"msg", "ok"}, {"data", data}}).dump());
}

// The tip answer carries its sections in the summary itself.
QByteArray tipAnswer()
{
    // Starts from the summary's own data, so both overviews draw the same twelve months, and then
    // adds the three lists to it.
    Json data = JsonUtil::parse(summaryAnswer())["data"];
    Json goods = Json::array(), types = Json::array(), users = Json::array();
    for (int i = 0; i < 1000; ++i)
        goods.push_back({{"goodsName", "Goods item number " + std::to_string(i)}, {"num", i % 17 + 1}, {"refundNum", i % 5 == 0 ? 1 : 0},
                         {"amount", 0.5 * (i + 1)}});
    // The tax rate cycles through 0, 5 and 10: i = 4 gives 4 % 3 * 5 = 5.
    for (int i = 0; i < 200; ++i)
        types.push_back({{"typeId", i}, {"typeName", "Tip type " + std::to_string(i)}, {"taxRate", i % 3 * 5}, {"amount", 1.5 * (i + 1)}});
    for (int i = 0; i < 100; ++i)
        users.push_back({{"userName", "Employee " + std::to_string(i)}, {"amount", 12.0 + i}});
    data["goodsList"] = goods;
    data["typeList"] = types;
    data["userList"] = users;
    return QByteArray::fromStdString(Json({{"code", 200}, {"msg", "ok"}, {"data", data}}).dump());
}

void useNoService()
{
    // Nothing answers here: the controller's own first load fails quietly.
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = QStringLiteral("http://127.0.0.1:9/m");
    HttpsClient::configure(options);
    auto& registry = toolkit::Registry::instance();
    // Both benchmarks call this in one process; the check keeps the second call from registering
    // another HomeController.
    if (!registry.tryFind<HomeController>())
        registry.put(new HomeController, true);
}

// Whether a breakdown section with rows lies (at least partly) inside the view.
bool breakdownRowsOnScreen(QWidget* view)
{
    for (BreakdownList* list : view->findChildren<BreakdownList*>()) {
        // Skips lists that are hidden, have no lines, or are too low to hold even one row; such a
        // list would let an empty frame pass as a full one.
        if (!list->isVisibleTo(view) || list->lines().empty() || list->height() < list->rowHeight())
            continue;
        // The list's rectangle is moved into the view's coordinates before the two are compared.
        // In a view 800 high, a list starting at y = 900 does not count.
        const QRect shown(list->mapTo(view, QPoint(0, 0)), list->size());
        if (shown.intersects(view->rect()))
            return true;
    }
    return false;
}

}  // namespace

static void BM_YearTipOverviewFirstFrame(benchmark::State& state)
{
    useNoService();
    // The factory is registered before the view is built and before find asks for the controller.
    toolkit::Registry::instance().lazyPut<FeeController>([] { return new FeeController; });
    FeeView view;
    view.resize(430, 800);
    view.show();
    FeeController* c = toolkit::find<FeeController>();
    // Grouping by month matches the monthly rows in the generated answer.
    c->range.groupDate = QStringLiteral("MONTH");
    const QByteArray answer = tipAnswer();

    for (auto _ : state) {
        // With the clock stopped, the screen goes back to its empty loading state, so each run has
        // to build its sections again instead of repainting the old ones.
        state.PauseTiming();
        c->summary.update([](Json& v) { v = Json::object(); });
        c->loading = true;
        QApplication::processEvents();
        // Widgets given to deleteLater can stay queued after processEvents when no event loop is
        // running, so their deletion is forced here for all receivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();

        const Json a = JsonUtil::parse(answer);
        // The parsed tree is const and is therefore copied into the summary; that copy is part of
        // the measured time.
        c->summary.update([&a](Json& v) { v = a["data"]; });
        c->failed = false;
        c->loading = false;
        // grab lays out and paints the view at once, without waiting for the event loop, so the
        // frame is finished inside the timed part.
        QPixmap frame = view.grab();
        benchmark::DoNotOptimize(frame);
    }
    // The last run's discarded widgets are deleted before the count, which would otherwise include
    // them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["widgets"] = double(view.findChildren<QWidget*>().size());
    // Reports an error in place of a time when the last frame had no rows, since a nearly empty
    // screen would look fast.
    if (!breakdownRowsOnScreen(&view))
        state.SkipWithError("the measured frame shows no breakdown rows");
}
BENCHMARK(BM_YearTipOverviewFirstFrame)->Unit(benchmark::kMillisecond);

static void BM_YearOverviewFirstFrame(benchmark::State& state)
{
    useNoService();
    toolkit::Registry::instance().lazyPut<SaleController>([] { return new SaleController; });
    SaleView view;
    view.resize(430, 800);
    view.show();
    SaleController* c = toolkit::find<SaleController>();
    c->range.groupDate = QStringLiteral("MONTH");
    // Both answers are generated before the loop; parsing them is timed, making them is not.
    const QByteArray summary = summaryAnswer();
    const QByteArray breakdown = breakdownAnswer();

    for (auto _ : state) {
        state.PauseTiming();
        c->clearAll();
        QApplication::processEvents();
        // The sections of the previous run are gone before this one is timed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();

        const Json s = JsonUtil::parse(summary);
        const Json b = JsonUtil::parse(breakdown);
        // The summary is set and its loading flag cleared before the breakdown is applied, so the
        // single grab below draws both parts in one frame.
        c->summary.update([&s](Json& v) { v = s["data"]; });
        c->summaryLoading = false;
        c->_applySaleBreakdownData(b["data"]);
        QPixmap frame = view.grab();
        benchmark::DoNotOptimize(frame);
    }
    // The frame measured must be a whole overview: its breakdown rows laid out on screen, and
    // no widgets left over from earlier runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["widgets"] = double(view.findChildren<QWidget*>().size());
    if (!breakdownRowsOnScreen(&view))
        state.SkipWithError("the measured frame shows no breakdown rows");
}
BENCHMARK(BM_YearOverviewFirstFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Set before QApplication, which reads it while being constructed. It replaces any value from
    // the environment, so these benchmarks always draw off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
