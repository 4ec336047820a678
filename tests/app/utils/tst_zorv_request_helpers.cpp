/*
 * Checks the helpers that stand between a request and a list screen: reading an answer, wording a
 * failure, dropping outdated queries, skipping a repeated shop check and running a list request
 * with its retry. The first tests pass JSON straight to the parsers. The later ones send real
 * requests to a fake service, which can hold its answer back so that a cancel surely comes first.
 * Clocks and the retry delay are static, so the tests that change them put them back.
 */
#include "constant/HttpsCodeMap.h"
#include "support/SessionTestSupport.h"
#include "utils/requests/InventoryListHttp.h"
#include "utils/requests/ZorvQueryGuard.h"
#include "utils/requests/ZorvRequestResult.h"
#include "utils/requests/ZorvResponseParser.h"
#include "utils/requests/ZorvShopExistCache.h"

#include <QtTest>

#include <cmath>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {
Json j(const char* text)
{
    return Json::parse(text);
}
// Expected messages are taken from the code table itself, so rewording an entry does not break the
// tests. An unknown code gives an empty text.
QString tableText(int code)
{
    return HttpsCodeMap().text(code).value_or(QString());
}
}  // namespace

class TestZorvRequestHelpers : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;

private slots:
    void initTestCase() { QVERIFY(server.start() > 0); }

    void failureMessage_data()
    {
        QTest::addColumn<QString>("answer");  // "" = no answer at all
        QTest::addColumn<QString>("expected");
        const QString timeout = tableText(-1) + " 错误码:-1";
        // Without a readable failure code the message falls back to code -1. That covers no
        // answer, a list, a missing code, a code of true, and even 200, which cannot explain a
        // failure.
        QTest::newRow("nothing") << "" << timeout;
        QTest::newRow("a list") << "[1]" << timeout;
        QTest::newRow("no code") << R"({"msg":"x"})" << timeout;
        QTest::newRow("claims success") << R"({"code":200,"msg":"ok"})" << timeout;
        QTest::newRow("code as text") << R"({"code":"20035"})" << tableText(20035) + " 错误码:20035";
        // A code with a fraction is cut, not rounded: 20016.7 gives 20016, not 20017.
        QTest::newRow("real code truncated") << R"({"code":20016.7})" << tableText(20016) + " 错误码:20016";
        QTest::newRow("unknown code, no msg") << R"({"code":987654})" << " 错误码:987654";
        // The msg of the answer is used here because the table has no entry for the code.
        QTest::newRow("unknown code with msg") << R"({"code":987654,"msg":"boom"})" << "boom 错误码:987654";
        QTest::newRow("unreadable code") << R"({"code":true,"msg":"boom"})" << timeout;
    }
    void failureMessage()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        const Json value = answer.isEmpty() ? Json() : Json::parse(answer.toStdString());
        QCOMPARE(ZorvRequestResult::failureMessage(value), expected);
    }

    void isOk_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::newRow("200") << R"({"code":200})" << true;
        QTest::newRow("200.0") << R"({"code":200.0})" << true;
        // Success needs a number, so "200" as text is refused, although failureMessage() does read
        // codes written as text.
        QTest::newRow("text 200") << R"({"code":"200"})" << false;
        QTest::newRow("list") << "[200]" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("missing") << "{}" << false;
    }
    void isOk()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QCOMPARE(ZorvRequestResult::isOk(Json::parse(answer.toStdString())), ok);
    }

    void lists()
    {
        QCOMPARE(ZorvResponseParser::asList(j("[1]")), j("[1]"));
        QCOMPARE(ZorvResponseParser::asList(j(R"({"a":1})")), j("[]"));
        // "records" is present but is not a list, so the search goes on to the next name.
        QCOMPARE(ZorvResponseParser::pickList(j(R"({"records":{"x":1},"list":[2]})"), "records", "list"), j("[2]"));
        QCOMPARE(ZorvResponseParser::pickList(j(R"({"records":[1]})"), "records", "list"), j("[1]"));
        // When no name leads to a list the result is an empty list, not null, so a caller can loop
        // over it without a check.
        QCOMPARE(ZorvResponseParser::pickList(j(R"({"records":5})"), "records"), j("[]"));
        QCOMPARE(ZorvResponseParser::pickList(j("[1]"), "records"), j("[]"));
    }

    void toAmount_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<double>("amount");
        QTest::newRow("text 12.5") << Json("12.5") << 12.5;
        QTest::newRow("text abc") << Json("abc") << 0.0;
        QTest::newRow("true") << Json(true) << 0.0;
        QTest::newRow("NaN") << Json(std::nan("")) << 0.0;
        QTest::newRow("infinity") << Json(INFINITY) << 0.0;
        // This text can be read as a number but not as a finite one, so it becomes 0 like the
        // infinite value above.
        QTest::newRow("text Infinity") << Json("Infinity") << 0.0;
        QTest::newRow("integer 7") << Json(7) << 7.0;
        QTest::newRow("null") << Json() << 0.0;
    }
    void toAmount()
    {
        QFETCH(Json, value);
        QFETCH(double, amount);
        QCOMPARE(ZorvResponseParser::toAmount(value), amount);
    }

    void queryGuard()
    {
        ZorvQueryGuard guard;
        QCOMPARE(guard.begin(), 1);
        // The copy is taken before the next begin() replaces the guard's token. Copies share their
        // state, so the cancel shows in it.
        const CancelToken first = *guard.cancelToken;
        QCOMPARE(guard.begin(), 2);
        QVERIFY(first.isCancelled());
        QVERIFY(!guard.cancelToken->isCancelled());
        QVERIFY(!guard.isCurrent(1));
        QVERIFY(guard.isCurrent(2));
    }

    void cancelledQueryGivesNothing()
    {
        useFakeService(server);
        server.onEnvelope("POST", "/m/app/stockDamage/list", 200, "ok", Json::array());
        server.hold("/m/app/stockDamage/list");
        ZorvQueryGuard guard;
        const int generation = guard.begin();
        PostOptions o;
        o.data = Json::object();
        o.cancelToken = guard.cancelToken;
        const auto first = HttpsClient::post(HttpsClient::address("/app/stockDamage/list"), o);
        // The request must have reached the service before it is cancelled, or the test would not
        // cover a request under way.
        QTRY_COMPARE(server.heldCount("/m/app/stockDamage/list"), 1);
        guard.begin();
        const auto answer = valueOf(first);  // settles while the service still holds its answer
        server.release("/m/app/stockDamage/list");
        // A cancelled request still settles, with a null answer and not an error, so the caller
        // has to ask isCurrent() whether the result matters.
        QVERIFY(answer && answer->is_null());
        QVERIFY(!guard.isCurrent(generation));
    }

    void shopExistMemo()
    {
        QDateTime now = QDateTime::currentDateTime();
        ZorvShopExistCache::clock() = [&now] { return now; };
        ZorvShopExistCache::markOk(5, 9);
        QVERIFY(ZorvShopExistCache::shouldSkip(5, 9));
        // Both numbers must match the remembered pair; a change in either one means the check is
        // made again.
        QVERIFY(!ZorvShopExistCache::shouldSkip(5, 10));
        QVERIFY(!ZorvShopExistCache::shouldSkip(6, 9));
        // The memo lasts 45 seconds with the limit left out: at 44999 ms it still holds, and one
        // more millisecond ends it.
        now = now.addMSecs(44999);
        QVERIFY(ZorvShopExistCache::shouldSkip(5, 9));
        now = now.addMSecs(1);
        QVERIFY(!ZorvShopExistCache::shouldSkip(5, 9));
        // The pair is marked again at the new time, so that forget() has a live entry to drop.
        ZorvShopExistCache::markOk(5, 9);
        ZorvShopExistCache::forget();
        QVERIFY(!ZorvShopExistCache::shouldSkip(5, 9));
        ZorvShopExistCache::clock() = [] { return QDateTime::currentDateTime(); };
    }

    void listRequest_data()
    {
        QTest::addColumn<QString>("outcome");  // "ok", "failed", "error", "successThrows", "cancelled"
        QTest::addColumn<bool>("leaveRoute");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("reloads");
        QTest::newRow("answer 200") << "ok" << false << false << 0;
        QTest::newRow("failure retries while on the route") << "failed" << false << true << 1;
        QTest::newRow("failure after leaving the route") << "failed" << true << true << 0;
        // An error raised by the request sets the failed flag but plans no reload, unlike an
        // answer with a failure code.
        QTest::newRow("request raises: no retry") << "error" << false << true << 0;
        QTest::newRow("success action raises") << "successThrows" << false << true << 0;
        QTest::newRow("cancelled: fails and retries while on the route") << "cancelled" << false << true << 1;
        QTest::newRow("cancelled after leaving the route") << "cancelled" << true << true << 0;
    }
    void listRequest()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, leaveRoute);
        QFETCH(bool, failed);
        QFETCH(int, reloads);
        SessionWorld world(server, "/sale");
        // Short enough for the test to wait for, yet long enough to leave the route before the
        // retry is due.
        inventoryListRetryDelay() = 100ms;
        const std::string path = "/m/app/stockDamage/list";
        server.onEnvelope("POST", path, outcome == "failed" ? 500 : 200, "m", Json::array({1}));
        RxBool loading(false);
        RxBool failedFlag(false);
        int reloaded = 0;
        Json received;
        CancelToken token;
        if (outcome == "cancelled")
            server.hold(path);
        auto request = [&]() -> Future<Json> {
            if (outcome == "error")
                return Future<Json>::failed(std::make_exception_ptr(std::runtime_error("boom")));
            PostOptions o;
            o.data = Json::object();
            // The request shares this token, so the test can end it from outside while the service
            // holds the answer.
            o.cancelToken = token;
            return HttpsClient::post(HttpsClient::address(QString::fromStdString(path)), o);
        };
        auto onSuccess = [&](const Json& answer) {
            if (outcome == "successThrows")
                throw std::runtime_error("bad row");
            received = answer;
        };
        const auto done = runInventoryListPost([&] { ++reloaded; }, "/sale", loading, failedFlag, onSuccess, request);
        // Loading is on as soon as the call returns, even when the request has already failed, so
        // the outcome is handled later.
        QVERIFY(loading());
        if (outcome == "cancelled") {
            QTRY_COMPARE(server.heldCount(path), 1);
            token.cancel();  // the request ends with no answer while the service still holds it
            QVERIFY(waitFor(done));
            server.release(path);
        }
        QVERIFY(waitFor(done));
        QVERIFY(!loading());
        QCOMPARE(failedFlag(), failed);
        // The success action stores the answer, so a null here shows that it did not run or threw
        // before storing.
        QCOMPARE(received.is_null(), outcome != "ok");
        // The route is left after the request has failed, so the retry has to go by the route at
        // that later time, not the one at the start.
        if (leaveRoute)
            toolkit::Navigator::instance().offAllNamed("/setting");
        if (reloads)
            QTRY_COMPARE(reloaded, reloads);
        // Waiting until nothing is pending makes the last count final; otherwise an unwanted
        // reload could arrive after the check and go unseen.
        QTRY_COMPARE(inventoryListRetriesPending(), 0);  // no retry is left to come
        testsupport::runQueuedEvents();
        QCOMPARE(reloaded, reloads);
        inventoryListRetryDelay() = 3000ms;
    }
};

QTEST_MAIN(TestZorvRequestHelpers)
#include "tst_zorv_request_helpers.moc"
