#pragma once

// Helpers for tests that talk to the local fake service through the real client.

#include "FakeBackOffice.h"
#include "support/EventQueue.h"
#include "support/PatientWaits.h"
#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "services/session/HomeController.h"
#include "services/session/PreferencesStore.h"
#include "services/session/PreferencesUtil.h"
#include "services/session/SecureFileStorage.h"
#include "services/session/SecureSessionStore.h"
#include "services/session/VelmoraStorageFolders.h"
#include "services/update/ZorvVelmoraUpdateState.h"
#include "utils/requests/InventoryListHttp.h"
#include "toolkit/Debouncer.h"
#include "toolkit/Future.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QWidget>

#include <QElapsedTimer>
#include <QTest>

#include <optional>

namespace testsupport {

// Spins the event loop until the future settles (or `timeoutMs` passes). The limit is the
// shorthand waits' own: a long answer decoded under the sanitizers on two busy cores has taken
// longer than 10 s.
template <class T>
bool waitFor(const Future<T>& future, int timeoutMs = patientWaitMs)
{
    return QTest::qWaitFor([&future] { return future.isReady(); }, timeoutMs);
}

// The value of a settled future; fails the test (through QVERIFY at the caller) when it is not.
template <class T>
std::optional<T> valueOf(const Future<T>& future, int timeoutMs = patientWaitMs)
{
    if (!waitFor(future, timeoutMs) || future.hasError())
        return std::nullopt;
    return future.result();
}

// The message of a failed future, "" when it did not fail.
template <class T>
QString errorOf(const Future<T>& future, int timeoutMs = patientWaitMs)
{
    if (!waitFor(future, timeoutMs) || !future.hasError())
        return QString();
    try {
        std::rethrow_exception(future.error());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Points the client at the fake service: one "second" of the overall limits lasts `secondMs`.
// By default the client's limits are the app's own, grown as the tests' waits are in the
// instrumented build, where a large answer on a busy machine takes that much longer to come.
inline void useFakeService(const FakeBackOffice& server, int secondMs = testsupport::waitMs(1000), int phaseMs = testsupport::waitMs(15000))
{
    HttpsClientOptions options = HttpsClientOptions::defaults();
    options.baseUrl = QString::fromStdString(server.baseUrl());
    options.secondLength = std::chrono::milliseconds(secondMs);
    options.phaseTimeout = std::chrono::milliseconds(phaseMs);
    HttpsClient::configure(options);
}

// Gives the secure store to a new test case. What an earlier case left queued there (a sign-in's
// write, a restore's read) would otherwise run against the new case's store and folders once it
// got its turn, and a session of the earlier case would turn up in this one. So the queue is let
// through its earlier work first, then `store` takes over.
inline void handOverSecureStore(std::shared_ptr<SecureStorageBackend> store)
{
    static bool used = false;  // before the first case the store is the platform's: leave it be
    if (used)
        waitFor(SecureSessionStore::getToken());
    used = true;
    SecureSessionStore::setBackend(std::move(store));
}

// How many requests of the client are still on their way to or from the service.
inline int requestsUnderWayCount()
{
    int running = 0;
    for (const QNetworkReply* reply : QCoreApplication::instance()->findChildren<QNetworkReply*>())
        running += reply->isRunning() ? 1 : 0;
    return running;
}

// True while a request of the client is still on its way to or from the service.
inline bool requestsUnderWay()
{
    return requestsUnderWayCount() > 0;
}

// Waits (at most `timeoutMs`) until every request sent so far has had its answer and what the
// answers set off has run (requests that follow them included), so a late answer lands in this
// test case and not in the next one. True when none is left.
//
// This is also how a test shows that an action sent nothing: what the action does at once (and
// through queued events) has happened when this returns. An action that waits on a timer (a
// debounce, a retry pause) needs a later marker or an injected clock instead.
inline bool waitForRequestsToEnd(int timeoutMs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || !QTest::qWaitFor([] { return !requestsUnderWay(); }, int(left)))
            return false;
        runQueuedEvents();
        if (!requestsUnderWay())
            return true;
    }
}

// True while the client still has something of its own to do later: a search waiting for the
// typing to pause, a list's retry or a pause of toolkit::delayed() still to run.
inline bool clientWorkPending()
{
    return toolkit::Debouncer::anyPending() || toolkit::delaysPending() > 0 || inventoryListRetriesPending() > 0;
}

// Waits (at most `timeoutMs`) until the client has nothing left to do: no request under way, no
// debounce, retry or pause pending, nothing queued. A test shows that an action sent nothing by
// calling this after it and then reading the fake service's request log: whatever the action
// would have sent has been sent by then. True when it came to rest.
inline bool waitUntilQuiet(int timeoutMs = 15000)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0 || !QTest::qWaitFor([] { return !clientWorkPending() && !requestsUnderWay(); }, int(left)))
            return false;
        runQueuedEvents();
        if (!clientWorkPending() && !requestsUnderWay())
            return true;
    }
}

// The debouncers' clock for the life of this object: a test types, then moves `now` on by the
// pause it means, instead of sleeping through it.
struct DebounceClock {
    std::function<qint64()> before = toolkit::Debouncer::clockMs();
    qint64 now = before();

    DebounceClock() { toolkit::Debouncer::clockMs() = [this] { return now; }; }
    ~DebounceClock() { toolkit::Debouncer::clockMs() = before; }
    DebounceClock(const DebounceClock&) = delete;
    DebounceClock& operator=(const DebounceClock&) = delete;
};

// A token host for client tests that need no session holder.
struct TestTokenHost : ZorvSessionTokenHost {
    QString token;
    QString sessionToken() const override { return token; }
    void setSessionToken(const QString& t) override { token = t; }
};

// A whole client around the session: a window with pages "/login", "/sale" and "/setting", the
// overlay, a fresh data folder with a key-file secure store, the one session holder and the
// update-prompt state, and the client pointed at the fake service. Build one per test case.
struct SessionWorld {
    QTemporaryDir dir;
    QWidget window;
    QWidget* pageHost = nullptr;
    toolkit::LoadingOverlay* overlay = nullptr;
    std::shared_ptr<SecureFileStorage> files;

    explicit SessionWorld(const FakeBackOffice& server, const QString& startRoute = QStringLiteral("/sale"))
    {
        files = std::make_shared<SecureFileStorage>(SecureFileStorage::KeyMode::KeyFileOnly);
        handOverSecureStore(files);
        VelmoraStorageFolders::overrideForTests(dir.filePath("data"), dir.filePath("config"));
        PreferencesStore::instance().resetForTests();
        SecureSessionStore::setOperationLimit(std::chrono::milliseconds(8000));
        useFakeService(server);

        window.resize(800, 600);
        pageHost = new QWidget(&window);
        pageHost->resize(800, 600);
        overlay = new toolkit::LoadingOverlay(&window);
        window.show();
        auto& nav = toolkit::Navigator::instance();
        nav.resetForTests();
        nav.setHost(pageHost);
        std::vector<toolkit::RouteEntry> routes;
        for (const char* name : {"/login", "/sale", "/setting"}) {
            toolkit::RouteEntry page;
            page.name = QString::fromLatin1(name);
            page.page = [] { return new QWidget; };
            routes.push_back(page);
        }
        nav.setRoutes(routes);
        nav.offAllNamed(startRoute);

        auto& registry = toolkit::Registry::instance();
        if (!registry.tryFind<HomeController>())
            registry.put(new HomeController, /*permanent=*/true);
        if (!registry.tryFind<ZorvVelmoraUpdateState>())
            registry.put(new ZorvVelmoraUpdateState, /*permanent=*/true);
        HomeController* h = home();
        h->lastTapTime = QDateTime::fromMSecsSinceEpoch(0);  // no tap of an earlier case guards this one's
        h->setToken(QString());
        h->userDetail.reset();
        h->setSaleShop(Json::object());
        h->setItemShop(Json::object());
        h->setDutyAreaId(-1);
        ZorvSessionToken::setStoredTokenReader([] { return SecureSessionStore::getToken(); });
        ZorvSessionToken::setLookedUp(false);
    }
    ~SessionWorld()
    {
        toolkit::Navigator::instance().resetForTests();
        toolkit::Navigator::instance().setHost(nullptr);
    }

    static HomeController* home() { return toolkit::Registry::instance().find<HomeController>(); }
    static QString pref(const QString& key)
    {
        const auto v = valueOf(PreferencesUtil::getStringData(key));
        return v ? *v : QStringLiteral("<error>");
    }
};

}  // namespace testsupport
