/*
 * Checks when a signed-in session ends, what goes with it and what stays, by talking over HTTP to
 * a scripted back office. A test builds a SessionWorld on a start route, fills memory, secure
 * store and preferences through holdSession, scripts an answer, then sends a request or calls the
 * session service. The outcome is read back from the same places, mostly through verifyCleared,
 * together with the toast and the route stack. Much of the work runs asynchronously: valueOf and
 * waitFor wait for one result, and an empty job queued on the store's worker serves as a marker
 * that earlier store work is over.
 */
#include "DemoTenant.h"
#include "services/session/ZorvSession.h"
#include "services/session/ZorvSessionService.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Translations.h"

#include <QSemaphore>
#include <QtTest>

using namespace testsupport;

namespace {
const std::string kSessionServiceSale = "/m/zorvApp/sale/getZorvSell";
const std::string kLogout = "/m/zorvApp/login/logout";

// An unreadable file and an empty one both give an empty array, so a caller that looks for the
// absence of something must first check that there are bytes at all.
QByteArray sessionServiceFileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// The helpers are private functions rather than slots, because QtTest runs each private slot as a
// test of its own.
class TestSessionService : public QObject {
    Q_OBJECT
private:
    // One server for the whole class: what a test scripts or sends stays in it until init() clears
    // it.
    FakeBackOffice server;

    // A signed-in session everywhere: memory, secure store and the duty area.
    void holdSession(SessionWorld&, const QString& token)
    {
        SessionWorld::home()->setToken(token);
        // These two ids come back in requests: logout sends 17 as "id", and the probe sends 17 as
        // "userId" and 5 as "sysTenantId".
        SessionWorld::home()->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17,"sysTenantId":5})"));
        // Any non-empty shop will do: verifyCleared only looks at whether it is empty.
        SessionWorld::home()->setSaleShop(Json {{"shopId", 11}});
        SessionWorld::home()->setDutyAreaId(4);
        // Each write is waited for, so the test starts with the session already stored and not
        // with writes still in the queue.
        const auto stored = SecureSessionStore::setToken(token);
        QVERIFY2(valueOf(stored), qPrintable(errorOf(stored)));
        QVERIFY(valueOf(SecureSessionStore::setLoginInfo(R"({"id":17,"sysTenantId":5})")));
        QVERIFY(valueOf(SecureSessionStore::setPassword("remembered")));
        // The duty area is kept twice, as the number 4 in memory and as the text "4" in the
        // preferences, and a clear has to reach both.
        QVERIFY(*valueOf(PreferencesUtil::setStringData("dutyAreaId", "4")));
        // The same flag that signInKeepsNothingInClear expects to find set after a real sign-in.
        ZorvSessionToken::setLookedUp(true);
    }

    // Checks both outcomes with one set of comparisons. `token` is the value expected when nothing
    // was cleared and is ignored otherwise: (true, "T1") wants empty tokens, (false, "T1") wants
    // "T1" in memory and in the store.
    void verifyCleared(bool cleared, const QString& token)
    {
        QCOMPARE(SessionWorld::home()->token, cleared ? QString() : token);
        QCOMPARE(*valueOf(SecureSessionStore::getToken()), cleared ? QString() : token);
        QCOMPARE(valueOf(SecureSessionStore::getLoginInfo())->isEmpty(), cleared);
        QCOMPARE(SessionWorld::pref("dutyAreaId"), cleared ? QString() : QString("4"));
        // In memory, -1 means that no duty area is set; the preference is compared with an empty
        // string instead.
        QCOMPARE(SessionWorld::home()->dutyAreaId, cleared ? -1LL : 4LL);
        QCOMPARE(SessionWorld::home()->saleShop.empty(), cleared);
        // Never part of the session.
        QCOMPARE(*valueOf(SecureSessionStore::getPassword()), QString("remembered"));
        QVERIFY(SessionWorld::home()->userDetail.has_value());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        // The keys are the source texts the client translates. The toasts in kick_data are
        // compared in English, so both entries and the locale must be in place before the tests
        // run.
        toolkit::Translations::instance().setTables({{"en",
                                                      {{QStringLiteral("账号异地登录"), "Account logged in from a different location"},
                                                       {QStringLiteral("错误码"), "Error code"}}}});
        toolkit::Translations::instance().setLocale(QLocale("en"));
    }
    // QtTest calls this before every data row as well, so the request counts in logout, probe and
    // resume start from zero on each row.
    void init()
    {
        server.clearScripts();
        server.clearRequests();
    }

    // The toast column also carries the verdict: a text means the answer must end the session, an
    // empty one that it must change nothing.
    void kick_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("sentWith");  // "held", "other", "none" (the sign-in address)
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("toast");  // "" = no kick
        const QString away = "Account logged in from a different location";
        QTest::newRow("234 with the held token") << R"({"code":234,"msg":"x"})" << "/sale" << "held" << "T1" << away;
        // The toast joins the answer's msg, the translated label and the code: "Token expired" +
        // "Error code" + 20016.
        QTest::newRow("20016 shows msg and code")
            << R"({"code":20016,"msg":"Token expired"})" << "/setting" << "held" << "T1" << "Token expired Error code: 20016";
        // The code counts as a number, whether written 20016 or 20016.0, and is shown without the
        // fraction. The next row has the same digits as a string, which is no kick.
        QTest::newRow("20016.0 is a kick") << R"({"code":20016.0,"msg":"m"})" << "/sale" << "held" << "T1" << "m Error code: 20016";
        QTest::newRow("\"20016\" as text is not") << R"({"code":"20016","msg":"m"})" << "/sale" << "held" << "T1" << "";
        QTest::newRow("on /login nothing happens") << R"({"code":234})" << "/login" << "held" << "T1" << "";
        // The request goes out with "OLD" while "T1" is held, so the answer speaks about a session
        // that is no longer the current one.
        QTest::newRow("stale token") << R"({"code":234})" << "/sale" << "other" << "T1" << "";
        QTest::newRow("no token while one is held") << R"({"code":234})" << "/sale" << "none" << "T1" << "";
        // Sent without a token while none is held: what is stored goes, except on "/login".
        QTest::newRow("no token while none is held") << R"({"code":234})" << "/sale" << "none" << "" << away;
        QTest::newRow("no token while none is held, on /login") << R"({"code":234})" << "/login" << "none" << "" << "";
        QTest::newRow("ordinary failure code") << R"({"code":500,"msg":"m"})" << "/sale" << "held" << "T1" << "";
    }
    void kick()
    {
        QFETCH(QString, answer);
        QFETCH(QString, route);
        QFETCH(QString, sentWith);
        QFETCH(QString, held);
        QFETCH(QString, toast);
        SessionWorld world(server, route);
        // With nothing held, the session is first stored under "STORED" and then only the token in
        // memory is emptied, which leaves a stored sign-in for the kick to clear or spare.
        holdSession(world, held.isEmpty() ? QString("STORED") : held);
        if (held.isEmpty())
            SessionWorld::home()->setToken(QString());
        const std::string path = sentWith == "none" ? "/m/zorvApp/login/login" : kSessionServiceSale;
        server.onJson("POST", path, Json::parse(answer.toStdString()));
        PostOptions o;
        o.data = Json::object();
        if (sentWith == "other")
            o.sessionToken = "OLD";
        // The checks below do not wait, so they also require that the toast, the clear and the
        // move to "/login" are done before the caller gets its answer.
        const auto got = valueOf(HttpsClient::post(HttpsClient::address(QString::fromStdString(path)), o));
        QVERIFY(got);
        QCOMPARE(*got, Json::parse(answer.toStdString()));  // the caller still gets the answer

        const bool kicked = !toast.isEmpty();
        QCOMPARE(world.overlay->isShowingToast(), kicked);
        QCOMPARE(world.overlay->text(), kicked ? toast : QString());
        // Exactly one route is expected either way: a kick replaces the whole stack, so there is
        // no way back to the page that was open.
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({kicked ? QString("/login") : route}));
        if (held.isEmpty() && !kicked)  // nothing held and no kick: the stored sign-in stays
            QCOMPARE(*valueOf(SecureSessionStore::getToken()), QStringLiteral("STORED"));
        else  // with nothing held in memory a kick clears whatever sign-in is stored
            verifyCleared(kicked, held);
    }

    // The kick's clear queues behind a job that blocks the store's worker and runs into the 100 ms
    // limit. The caller then gets code -1 in place of 234, the toast is up, but the route stays
    // "/sale" and "T1" is still held.
    void storeStuckDuringKickGivesTheFailureValue()
    {
        SessionWorld world(server);
        holdSession(world, "T1");
        server.onEnvelope("POST", kSessionServiceSale, 234, "x");
        SecureSessionStore::setOperationLimit(std::chrono::milliseconds(100));
        QSemaphore release;
        world.files->enqueue([&release] { release.acquire(); });  // the store does not answer
        PostOptions o;
        o.data = Json::object();
        const auto got = valueOf(HttpsClient::post(HttpsClient::address("/m/zorvApp/sale/getZorvSell"), o));
        // Comes before the checks, because a failed check returns from the test and would leave
        // the worker blocked.
        release.release();
        QVERIFY(got);
        QCOMPARE((*got)["code"], Json(-1));
        QVERIFY(world.overlay->isShowingToast());
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/sale"}));
        QCOMPARE(SessionWorld::home()->token, QString("T1"));
        // The timed-out clear runs on underneath; the store works in order, so it has finished
        // once this marker has run.
        QVERIFY(waitFor(world.files->enqueue([] {})));
        // The limit is static and would otherwise stay at 100 ms for the tests that follow.
        SecureSessionStore::setOperationLimit(std::chrono::milliseconds(8000));
    }

    void kicksArrivingTogetherOpenLoginOnce()
    {
        SessionWorld world(server);
        holdSession(world, "T1");
        server.onEnvelope("POST", kSessionServiceSale, 20032, "expired");
        int opened = 0;
        // Adds 1 for a change to "/login" and 0 for a change to another route.
        connect(&toolkit::Navigator::instance(), &toolkit::Navigator::routeChanged, this, [&](const QString& r) { opened += r == "/login"; });
        PostOptions o;
        o.data = Json::object();
        // Both requests are sent before either is waited for, so both go out under "T1" and both
        // are answered with a kick.
        auto a = HttpsClient::post(HttpsClient::address("/m/zorvApp/sale/getZorvSell"), o);
        auto b = HttpsClient::post(HttpsClient::address("/m/zorvApp/sale/getZorvSell"), o);
        QVERIFY(waitFor(a) && waitFor(b));
        // Waits for the first opening only. A second one could still follow, hence the same
        // comparison again once the store and the client are idle.
        QTRY_COMPARE(opened, 1);
        // What both kicks set off has run: the store's work (in order, up to this marker) and the
        // client's.
        QVERIFY(waitFor(world.files->enqueue([] {})));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(opened, 1);
        // The lambda holds a reference to the local `opened`, while its receiver, the test object,
        // lives on after this function; the connection must not outlast the test.
        disconnect(&toolkit::Navigator::instance(), nullptr, this, nullptr);
        verifyCleared(true, "T1");
    }

    void aNewerSessionSurvivesAQueuedClear()
    {
        SessionWorld world(server);
        holdSession(world, "OLD");
        // The result is not waited for here, so the clear is still pending when the token changes.
        // It must then find "NEW" in place of the "OLD" it was asked to end, leave it alone and
        // report false.
        const auto stale = ZorvSessionService::invalidate("OLD");
        // A new sign-in lands before the queued clear runs.
        SessionWorld::home()->setToken("NEW");
        QCOMPARE(*valueOf(stale), false);
        QCOMPARE(SessionWorld::home()->token, QString("NEW"));
    }

    void logout_data()
    {
        QTest::addColumn<bool>("userKnown");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("requests");
        QTest::newRow("tells the service") << true << true << 1;
        QTest::newRow("no user id: no request") << false << true << 0;
        QTest::newRow("service unreachable") << true << false << 0;
    }
    void logout()
    {
        QFETCH(bool, userKnown);
        QFETCH(bool, reachable);
        QFETCH(int, requests);
        SessionWorld world(server);
        holdSession(world, "T1");
        if (!userKnown)
            SessionWorld::home()->userDetail.reset();
        if (!reachable) {
            // Only the base address changes, to a port where nothing is expected to answer. The
            // local clear must succeed all the same, so a user without a network can sign out.
            HttpsClientOptions o = HttpsClient::options();
            o.baseUrl = "http://127.0.0.1:1/m";
            HttpsClient::configure(o);
        }
        server.onEnvelope("POST", kLogout, 234, "kicked anyway");  // not examined
        QVERIFY(valueOf(ZorvSessionService::logout()));
        // The request runs on after the local clear.
        if (requests)
            QTRY_COMPARE(int(server.requestsTo(kLogout).size()), requests);
        // Also gives the rows that expect no request time to show an unwanted one before the count
        // is taken.
        QVERIFY(waitForRequestsToEnd());
        const auto sent = server.requestsTo(kLogout);
        QCOMPARE(int(sent.size()), requests);
        if (requests) {
            QCOMPARE(sent[0].params.at("id"), std::string("17"));
            // The held token may already be gone when the request leaves, so logout has to take it
            // along before it clears.
            QCOMPARE(sent[0].header("token"), std::string("T1"));
        }
        QVERIFY(!world.overlay->isShowingToast());
        if (userKnown) {
            verifyCleared(true, "T1");
        } else {
            // verifyCleared cannot be used here: it requires the user detail to be present, and
            // this row has removed it.
            QCOMPARE(SessionWorld::home()->token, QString());
            QCOMPARE(*valueOf(SecureSessionStore::getToken()), QString());
        }
    }

    void signInKeepsNothingInClear()
    {
        SessionWorld world(server, "/login");
        DemoTenant::install(server);
        PostOptions o;
        o.data = Json {{"loginName", DemoTenant::loginName}, {"pwd", DemoTenant::password}, {"deviceId", ""}};
        const auto answer = valueOf(HttpsClient::post(HttpsClient::address("/zorvApp/login/login"), o));
        QVERIFY(answer);
        QCOMPARE((*answer)["code"], Json(200));
        const Json data = (*answer)["data"];
        const QString token = QString::fromStdString(data["token"].get<std::string>());
        QVERIFY(valueOf(ZorvSessionService::bindAuthenticatedSession(data["loginReturnData"], token)));
        QVERIFY(valueOf(SecureSessionStore::setPassword(DemoTenant::password)));
        // Puts something into the preferences, so that there is a file to search; the login name
        // is not among the values searched for.
        QVERIFY(*valueOf(PreferencesUtil::setStringData("UserName", DemoTenant::loginName)));

        QCOMPARE(SessionWorld::home()->token, token);
        QCOMPARE(SessionWorld::home()->userDetail->id, std::optional<long long>(DemoTenant::ownerId));
        QVERIFY(ZorvSessionToken::lookedUp());
        const QByteArray store = sessionServiceFileBytes(world.files->filePath());
        const QByteArray prefs = sessionServiceFileBytes(PreferencesStore::instance().filePath());
        // Without this, a missing file would pass the search below, as empty bytes contain none of
        // the values.
        QVERIFY(!store.isEmpty() && !prefs.isEmpty());
        for (const QByteArray& secret : {token.toUtf8(), QByteArray(DemoTenant::password), QByteArray("Quilmar Demo Ltd")}) {
            QVERIFY2(!store.contains(secret), secret.constData());
            QVERIFY2(!prefs.contains(secret), secret.constData());
        }
        // The service now accepts the session.
        QCOMPARE(*valueOf(ZorvSession::probe()), true);
    }

    void silentRestoreProbeWithKickClearsTheSession()
    {
        // On "/login" the client's kick check stands aside; the probe itself must end the session.
        SessionWorld world(server, "/login");
        holdSession(world, "DEAD");
        server.onEnvelope("GET", "/m/zorvApp/skuStock/shopList", 20016, "expired");
        QCOMPARE(*valueOf(ZorvSession::probe()), false);
        verifyCleared(true, "DEAD");
        QVERIFY(!world.overlay->isShowingToast());
        QCOMPARE(toolkit::Navigator::instance().stack(), QStringList({"/login"}));
    }

    // A non-zero delayMs only switches the time-out on; the answer is then held back until the
    // probe has given up, not for that number of milliseconds.
    void probe_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("alive");
        QTest::newRow("ok") << 200 << 0 << true;
        QTest::newRow("another failure counts as alive") << 500 << 0 << true;
        QTest::newRow("time-out counts as alive") << 200 << 800 << true;
        QTest::newRow("kick") << 20016 << 0 << false;
    }
    // Only a kick code makes the probe report false and empties the token. A failure or a time-out
    // says nothing about the session, so the user stays signed in.
    void probe()
    {
        QFETCH(int, code);
        QFETCH(int, delayMs);
        QFETCH(bool, alive);
        SessionWorld world(server);
        holdSession(world, "T1");
        if (delayMs)
            useFakeService(server, 10);  // 30 s become 300 ms
        server.onEnvelope("GET", "/m/zorvApp/skuStock/shopList", code, "m", Json::array());
        if (delayMs)
            server.hold("/m/zorvApp/skuStock/shopList");  // answered only after the probe has given up
        QCOMPARE(*valueOf(ZorvSession::probe()), alive);
        // By now the probe has its result; letting the held answer go keeps the server from
        // carrying it into the next test.
        server.release("/m/zorvApp/skuStock/shopList");
        const auto sent = server.requestsTo("/m/zorvApp/skuStock/shopList").at(0);
        QCOMPARE(sent.params.at("sysTenantId"), std::string("5"));
        QCOMPARE(sent.params.at("userId"), std::string("17"));
        QCOMPARE(SessionWorld::home()->token.isEmpty(), !alive);
    }

    void resumeProbesOnlyWorkingRoutesWithASession_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("requests");
        QTest::newRow("working route") << "/sale" << "T1" << 1;
        QTest::newRow("signed out") << "/sale" << "" << 0;
        QTest::newRow("public route") << "/login" << "T1" << 0;
    }
    void resumeProbesOnlyWorkingRoutesWithASession()
    {
        QFETCH(QString, route);
        QFETCH(QString, token);
        QFETCH(int, requests);
        SessionWorld world(server, route);
        holdSession(world, "T1");
        // Replaces the token in memory only. In the "signed out" row the store still has "T1", and
        // that alone must not lead to a probe.
        SessionWorld::home()->setToken(token);
        server.onEnvelope("GET", "/m/zorvApp/skuStock/shopList", 200, "ok");
        // Calls the handler directly, as if the application had just come back to the foreground.
        SessionWorld::home()->didChangeAppLifecycleState(Qt::ApplicationActive);
        if (requests)
            QTRY_COMPARE(int(server.requestsTo("/m/zorvApp/skuStock/shopList").size()), requests);
        QVERIFY(waitFor(world.files->enqueue([] {})));  // the session read the probe starts with has run
        QVERIFY(waitForRequestsToEnd());
        // Counted again after everything has settled: this catches a probe in the rows that expect
        // none, and a second one in the row that expects one.
        QCOMPARE(int(server.requestsTo("/m/zorvApp/skuStock/shopList").size()), requests);
    }
};

// The include below has to stay: the Q_OBJECT class is declared in a source file, so its moc code
// must be compiled into this same file.
QTEST_MAIN(TestSessionService)
#include "tst_session_service.moc"
