// A resize across the phone and the wide layout with six screens on the stack: the time from the
// resize to the repainted window, as the root window's rebuild runs it. Only the screen on top
// should cost anything; the screens beneath are built again when the user comes back to them.
#include "VelmoraRootApp.h"
#include "http/HttpsClient.h"
#include "model/UserDetail.h"
#include "services/session/HomeController.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

void signedInWithNoService()
{
    // Nothing answers here: every screen's own first load fails quietly.
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = QStringLiteral("http://127.0.0.1:9/m");
    HttpsClient::configure(options);
    auto& registry = toolkit::Registry::instance();
    auto* home = registry.tryFind<HomeController>();
    if (!home)
        home = registry.put(new HomeController, true);
    home->setToken(QStringLiteral("bench-token"));
    Json menus = Json::array();
    for (int id : {139, 144, 145, 146, 147, 148, 149, 150, 151, 152})
        menus.push_back({{"id", id}});
    home->userDetail = UserDetail::fromJson(Json({{"id", 1}, {"loginName", "owner@bench"}, {"menuDtoList", menus}}));
}

}  // namespace

static void BM_ResizeAcrossLayoutsWithSixPages(benchmark::State& state)
{
    signedInWithNoService();
    VelmoraRootApp root;
    root.resize(1000, 620);
    root.show();
    configureNavigator(root.pageHost());
    auto& nav = toolkit::Navigator::instance();
    nav.offAllNamed(QStringLiteral("/sale"));
    for (const char* route : {"/paid-order-list", "/goods-index-page", "/inventroy", "/setting", "/account"})
        nav.toNamed(QString::fromLatin1(route));
    if (nav.stack().size() != 6) {
        state.SkipWithError("the six screens did not open");
        return;
    }
    QApplication::processEvents();
    bool wide = true;
    for (auto _ : state) {
        wide = !wide;
        const QSize size = wide ? QSize(1000, 620) : QSize(430, 800);
        root.resize(size);
        VelmoraRootApp::applyDesignSize(size);
        nav.rebuildAll();
        QPixmap frame = root.grab();
        benchmark::DoNotOptimize(frame);
        state.PauseTiming();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["stack"] = double(nav.stack().size());
    nav.resetForTests();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ResizeAcrossLayoutsWithSixPages)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
