// A page request of 20 that the service answers with 200,000 suppliers (about 17 MB, under the
// answer cap): the supplier list from the answer's arrival until its rows are shown, over real
// HTTP from the fake service. The fake serves from a process of its own, so the memory counted is
// the client's alone. Counters: the peak memory the answer added over the screen before it, the
// longest stretch the event loop went without turning (the window freezes that long), and the row
// widgets made.
#include "FakeBackOffice.h"
#include "http/HttpsClient.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierBinding.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierController.h"
#include "modules/inventoryPage/supplierPage/supplier/SupplierView.h"
#include "routes/RoutePage.h"
#include "services/session/HomeController.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRows = 200000;
const char* const kListPath = "/m/app/stockSupplier/list";

// The fake service in a child process, forked before the application object and its threads.
struct ServiceProcess {
    pid_t pid = -1;
    int port = 0;

    void start()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            using Json = FakeBackOffice::Json;
            Json list = Json::array();
            for (long long id = 1; id <= kRows; ++id)
                list.push_back(Json {{"id", id}, {"name", "Supplier " + std::to_string(id)}, {"contact", "Ada Quill"},
                                     {"telephone", "2079460000"}, {"email", nullptr}});
            FakeBackOffice::Response answer =
                FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}, {"total", kRows}}));
            // Sent as it is: the fake compresses plain "application/json" at the slowest setting,
            // which takes longer for 17 MB than the client waits without progress.
            answer.contentType = "application/json; charset=utf-8";
            FakeBackOffice server;
            server.on("GET", kListPath, [answer](const FakeBackOffice::Request&) { return answer; });
            const int bound = server.start();
            if (write(pipeEnds[1], &bound, sizeof bound) != sizeof bound)
                _exit(1);
            close(pipeEnds[1]);
            pause();  // until the benchmark ends it
            _exit(0);
        }
        close(pipeEnds[1]);
        if (pid > 0 && read(pipeEnds[0], &port, sizeof port) != sizeof port)
            port = 0;
        close(pipeEnds[0]);
    }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
};

ServiceProcess service;

// kB of the process's status line `field` ("VmRSS", "VmHWM").
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the peak over again at the present resident size.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void BM_SupplierPageOfTwoHundredThousandRows(benchmark::State& state)
{
    if (service.port <= 0) {
        state.SkipWithError("the fake service did not start");
        return;
    }
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = QStringLiteral("http://127.0.0.1:%1/m").arg(service.port);
    HttpsClient::configure(options);
    auto& registry = toolkit::Registry::instance();
    if (!registry.tryFind<HomeController>())
        registry.put(new HomeController, /*permanent=*/true);
    HomeController* home = registry.find<HomeController>();
    home->setToken(QStringLiteral("tok-17"));
    home->userDetail = UserDetail::fromJson(Json {{"id", 17}, {"name", "Ada"}, {"sysTenantId", 11}});

    QWidget window;
    window.resize(430, 800);
    toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
    auto* host = new QWidget(&window);
    host->resize(430, 800);
    window.show();
    auto& nav = toolkit::Navigator::instance();
    nav.setHost(host);
    nav.setRoutes({routePage<SupplierBinding, SupplierView>("/supplier"), blankRoutePage("/blank")});

    double peakMb = 0;
    double longestStallMs = 0;
    int widgets = 0;
    int shownRows = 0;
    for (auto _ : state) {
        nav.offAllNamed(QStringLiteral("/blank"));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const long before = statusKb("VmRSS");
        resetPeak();

        // The event loop's turns: a timer that fires as often as it can.
        QElapsedTimer clock;
        clock.start();
        qint64 lastTurn = 0;
        qint64 stall = 0;
        QTimer turns;
        turns.setInterval(1);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            const qint64 at = clock.elapsed();
            stall = std::max(stall, at - lastTurn);
            lastTurn = at;
        });
        turns.start();

        nav.offAllNamed(QStringLiteral("/supplier"));
        SupplierController* c = nullptr;
        toolkit::ListContainer* list = nullptr;
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 600000) {
            c = registry.isRegistered<SupplierController>() ? registry.tryFind<SupplierController>() : nullptr;
            QWidget* page = nav.currentPage();
            list = page ? page->findChild<toolkit::ListContainer*>() : nullptr;
            if (c && list && (c->loadFailed() || (!c->isLoading() && list->rowCount() >= kRows)))
                break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QCoreApplication::processEvents();  // the rows drawn
        turns.stop();

        if (!c || !list || c->loadFailed()) {
            std::fprintf(stderr, "controller %s, list %s, failed %d, rows %d, after %lld ms\n", c ? "yes" : "no",
                         list ? "yes" : "no", c ? int(c->loadFailed()) : -1, list ? list->rowCount() : -1,
                         (long long)clock.elapsed());
            state.SkipWithError("the list did not load");
            break;
        }
        shownRows = list->rowCount();
        widgets = list->createdRowWidgets();
        peakMb = std::max(peakMb, double(statusKb("VmHWM") - before) / 1024.0);
        longestStallMs = std::max(longestStallMs, double(std::max(stall, clock.elapsed() - lastTurn)));
    }
    nav.offAllNamed(QStringLiteral("/blank"));
    QCoreApplication::processEvents();
    state.counters["rows"] = shownRows;
    state.counters["rowWidgets"] = widgets;
    state.counters["peakAddedMB"] = peakMb;
    state.counters["longestStallMs"] = longestStallMs;
    nav.resetForTests();
    nav.setHost(nullptr);
}
BENCHMARK(BM_SupplierPageOfTwoHundredThousandRows)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    service.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int code = 0;
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    service.stop();
    return code;
}
