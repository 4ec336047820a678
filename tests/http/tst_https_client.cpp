/*
 * Drives HttpsClient against a FakeBackOffice on this machine and checks both ends: the requests
 * the service logged and the Json the caller was given. A case scripts an answer for a method and
 * path, sends through the client, waits for the future with valueOf or errorOf and then reads the
 * log. One service and one token host are shared by all cases, so init sets the client, the
 * scripts, the log and the token state back before each data row. A case that sets a session
 * invalidator or a translation table removes it itself. Requests with an Idempotency-Key are
 * checked for refused, failed and unknown outcomes separately.
 */
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "http/ZorvSessionToken.h"
#include "support/FlakyProxy.h"
#include "support/SessionTestSupport.h"
#include "toolkit/Translations.h"

#include <QThread>
#include <QUuid>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <memory>

using namespace testsupport;
using Request = FakeBackOffice::Request;
using Response = FakeBackOffice::Response;

namespace {
const std::string kSale = "/m/zorvApp/sale/getZorvSell";

// The address is built from the client's base address as configured at this moment, so cases that
// configure the client anew build it again afterwards.
QString api(const std::string& path)
{
    return HttpsClient::address(QString::fromStdString(path));
}

// What get and post give for a plain failure: they settle with this map instead of failing the
// future. The text is the untranslated one, so comparisons with it need the translation tables to
// be empty.
Json failureMap()
{
    return Json::parse(R"({"code":-1,"msg":"网络请求超时"})");
}

// Sends one small request with the named operation, so that a data row can pick it by text. Any
// name other than the first three ends up as a delete.
Future<Json> callOp(const QString& op, const QString& address)
{
    if (op == "get")
        return HttpsClient::get(address, Json::object());
    if (op == "post") {
        PostOptions o;
        o.data = Json::object({{"a", 1}});
        return HttpsClient::post(address, o);
    }
    if (op == "postParams")
        return HttpsClient::postParams(address, Json::object({{"id", 1}}));
    return HttpsClient::deleteRequest(address, Json::object({{"id", 1}}));
}

// The HTTP method under which the service must script and log the operation; "post" and
// "postParams" share POST.
std::string methodOf(const QString& op)
{
    if (op == "get")
        return "GET";
    if (op == "delete")
        return "DELETE";
    return "POST";
}
}  // namespace

class TestHttpsClient : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Registered by address with ZorvSessionToken, so it is a member that lives as long as the
    // cases. It stands for the place where the signed-in session keeps its token.
    TestTokenHost host;

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        ZorvSessionToken::registerHost(&host);
    }
    // Runs before every data row. The client is configured first, which undoes shortened limits, a
    // proxy or a refused base address from the case before.
    void init()
    {
        useFakeService(server);
        server.clearScripts();
        server.clearRequests();
        host.token.clear();
        ZorvSessionToken::setStoredTokenReader({});
        // With the lookup marked as done, requests do not ask the store and carry just what
        // host.token holds. Cases about the store set this to false themselves.
        ZorvSessionToken::setLookedUp(true);
    }
    // offsetHeader changes the zone of the whole process, so it is set to UTC at the end. tzset
    // makes the C library read TZ again.
    void cleanupTestCase()
    {
        qputenv("TZ", "UTC0");
        tzset();
    }

    // The header holds the milliseconds that lead from local time to UTC, so zones east of
    // Greenwich are negative: 8 h x 3,600,000 ms gives -28800000. POSIX zone texts count the same
    // way round, which is why CST-8 means UTC+08:00 and EST5 means UTC-05:00.
    void offsetHeader_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("expected");
        // POSIX zone texts: they need no zone database.
        QTest::newRow("UTC+08:00") << QByteArray("CST-8") << "-28800000";
        QTest::newRow("UTC+05:30") << QByteArray("IST-5:30") << "-19800000";
        QTest::newRow("UTC-05:00") << QByteArray("EST5") << "18000000";
        QTest::newRow("UTC") << QByteArray("UTC0") << "0";
    }
    void offsetHeader()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, expected);
        qputenv("TZ", zone);
        // Without this call the C library could go on using the zone of the previous row.
        tzset();
        server.onEnvelope("GET", kSale, 200, "ok");
        QVERIFY(valueOf(HttpsClient::get(api(kSale))));
        const auto got = server.requestsTo(kSale);
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(QString::fromStdString(got[0].header("offset")), expected);
    }

    // Three rules in order of strength: the sign-in address carries no token even while one is
    // held, a token given with the request beats the held one, and other requests carry the held
    // one.
    void tokenHeader_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sessionToken");
        QTest::addColumn<QString>("expected");  // "" = no header
        QTest::newRow("sign-in never carries it") << "/m/zorvApp/login/login" << "" << "";
        QTest::newRow("other addresses carry the held one") << "/m/zorvApp/login/logout" << "" << "HELD";
        QTest::newRow("a given session token wins") << "/m/zorvApp/login/updatePwd" << "FRESH" << "FRESH";
    }
    void tokenHeader()
    {
        QFETCH(QString, path);
        QFETCH(QString, sessionToken);
        QFETCH(QString, expected);
        host.token = "HELD";
        server.onEnvelope("POST", path.toStdString(), 200, "ok");
        PostOptions o;
        o.data = Json::object({{"loginName", "x"}});
        o.sessionToken = sessionToken;
        QVERIFY(valueOf(HttpsClient::post(api(path.toStdString()), o)));
        const Request r = server.requestsTo(path.toStdString()).at(0);
        QVERIFY(r.hasHeader("offset"));
        // Presence is checked apart from the value, because a header sent empty and one not sent
        // both read as an empty text on the next line.
        QCOMPARE(r.hasHeader("token"), !expected.isEmpty());
        QCOMPARE(QString::fromStdString(r.header("token")), expected);
    }

    // The lookup flag allows one reading of the store. The first request takes the token from
    // there and hands it to the host; the second one finds it in the host, so reads stays at 1.
    void storedTokenIsReadOncePerSession()
    {
        int reads = 0;
        QString stored = "STORED";
        ZorvSessionToken::setStoredTokenReader([&] {
            ++reads;
            return Future<QString>::ready(stored);
        });
        ZorvSessionToken::setLookedUp(false);
        server.onEnvelope("GET", kSale, 200, "ok");
        QVERIFY(valueOf(HttpsClient::get(api(kSale))));
        QVERIFY(valueOf(HttpsClient::get(api(kSale))));
        QCOMPARE(reads, 1);
        QCOMPARE(host.token, QString("STORED"));
        for (const auto& r : server.requestsTo(kSale))
            QCOMPARE(r.header("token"), std::string("STORED"));

        // An empty store is not asked again until the session is cleared.
        host.token.clear();
        stored.clear();
        // Opens the lookup again, now with an empty store. The first request reads it and finds
        // nothing, the second must not try again: reads goes from 1 to 2 and stays there, and both
        // requests leave without a token header.
        ZorvSessionToken::setLookedUp(false);
        server.clearRequests();
        QVERIFY(valueOf(HttpsClient::get(api(kSale))));
        QVERIFY(valueOf(HttpsClient::get(api(kSale))));
        QCOMPARE(reads, 2);
        for (const auto& r : server.requestsTo(kSale))
            QVERIFY(!r.hasHeader("token"));
    }

    // Unlike a network failure, which becomes the failure map, a failing store fails the future
    // with its own text. The request must not go out without its token, so the service sees
    // nothing.
    void failedTokenLookupReachesTheCaller()
    {
        ZorvSessionToken::setStoredTokenReader([] {
            return Future<QString>::failed(std::make_exception_ptr(std::runtime_error("store stuck")));
        });
        ZorvSessionToken::setLookedUp(false);
        QCOMPARE(errorOf(HttpsClient::get(api(kSale))), QString("store stuck"));
        QVERIFY(server.requests().empty());
    }

    // Four operations with seven scenarios each, plus the overall limit for three of them. Delete
    // has no such row, because it has only the client's own limits.
    void failures_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("scenario");
        const QStringList ops {"get", "post", "postParams", "delete"};
        for (const QString& op : ops) {
            for (const char* s : {"http500", "http422Success", "notJson", "emptyBody", "refused", "stalled", "plainHttpHost"})
                QTest::newRow(qPrintable(op + " " + s)) << op << QString(s);
        }
        QTest::newRow("get overall") << "get" << "overall";
        QTest::newRow("post overall") << "post" << "overall";
        QTest::newRow("postParams overall") << "postParams" << "overall";
    }
    // Whatever goes wrong, the future settles with a value: the failure map for get and post, null
    // for postParams and delete.
    void failures()
    {
        QFETCH(QString, op);
        QFETCH(QString, scenario);
        const std::string path = "/m/zorvApp/fee/list";
        const std::string method = methodOf(op);
        QString address = api(path);
        if (scenario == "http500" || scenario == "http422Success") {
            server.on(method, path, [scenario](const Request&) {
                // Both statuses come with an envelope that says code 200, so the row shows that
                // the HTTP status decides before the envelope does.
                Response r;
                r.status = scenario == "http500" ? 500 : 422;
                r.body = R"({"code":200,"msg":"ok"})";
                return r;
            });
        } else if (scenario == "notJson") {
            server.on(method, path, [](const Request&) {
                Response r;
                r.body = "<html>gateway</html>";
                r.contentType = "text/html";
                return r;
            });
        } else if (scenario == "emptyBody") {
            server.on(method, path, [](const Request&) { return Response {200, "", "application/json", 0, {}}; });
        } else if (scenario == "refused") {
            // Starting and stopping a second service yields a port number on which nobody listens
            // any more, so the connection is refused at once.
            FakeBackOffice closed;
            const int port = closed.start();
            closed.stop();
            address = QStringLiteral("http://127.0.0.1:%1/m/zorvApp/fee/list").arg(port);
        } else if (scenario == "stalled") {
            // The first number is how many milliseconds a second of the overall limit lasts. 1000
            // leaves that limit at its full length, so it is the 300 ms without an answer that end
            // the request.
            useFakeService(server, 1000, 300);
            address = api(path);
            server.onEnvelope(method, path, 200, "ok");
            server.hold(path);  // answered only after the client has given up
        } else if (scenario == "overall") {
            useFakeService(server, 10);  // 30 s become 300 ms
            address = api(path);
            server.onEnvelope(method, path, 200, "ok");
            server.hold(path);  // answered only after the client has given up
        } else if (scenario == "plainHttpHost") {
            address = "http://203.0.113.9/m/zorvApp/fee/list";
        }
        // Waits until the client has settled. Only then is the held answer released, otherwise the
        // service could still answer in time and the scenario would not occur.
        const auto answer = valueOf(callOp(op, address));
        server.release(path);
        QVERIFY(answer);
        if (op == "get" || op == "post")
            QCOMPARE(*answer, failureMap());
        else
            QVERIFY(answer->is_null());
        if (scenario == "plainHttpHost")
            QVERIFY(server.requests().empty());
    }

    // A failed status. Under an Idempotency-Key: the service refusing the request as sent (409,
    // 422 with its envelope) gives its envelope marked as the key's refusal, once the kick check
    // has read it; a redirect (never followed), a gateway's 502, 503 or 504 and any 5xx without the
    // service's envelope leave the outcome unknown, since the service may have stored the request
    // before the answer went wrong; the service's own refusals are failures. Without a key every
    // failed status is a failure, a 409 or 422 too.
    void failedStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");     // "envelope", "kick" (an envelope with a kick code) or "page"
        QTest::addColumn<QString>("keyed");    // "refusal", "unknown", "failed" or "kicked"
        QTest::newRow("422 envelope") << 422 << "envelope" << "refusal";
        QTest::newRow("409 envelope") << 409 << "envelope" << "refusal";
        QTest::newRow("422 without envelope") << 422 << "page" << "failed";
        QTest::newRow("422 with a kick code") << 422 << "kick" << "kicked";
        QTest::newRow("404 envelope") << 404 << "envelope" << "failed";
        QTest::newRow("500 envelope") << 500 << "envelope" << "failed";
        QTest::newRow("500 gateway page") << 500 << "page" << "unknown";
        QTest::newRow("501 gateway page") << 501 << "page" << "unknown";
        QTest::newRow("502 gateway page") << 502 << "page" << "unknown";
        QTest::newRow("503 envelope") << 503 << "envelope" << "unknown";
        QTest::newRow("504 gateway page") << 504 << "page" << "unknown";
        QTest::newRow("504 envelope") << 504 << "envelope" << "unknown";
        // "redirect" is a further kind of body: the service answers with a Location header on its
        // own origin. A request without a key would follow it, one with a key must not.
        for (int status : {301, 302, 303, 307, 308})
            QTest::addRow("%d to the same origin", status) << status << "redirect" << "unknown";
    }
    // The same answer is first fetched without a key, where every row but the redirects gives the
    // failure map, and then posted under a key, where the expected outcome depends on the status
    // and the envelope.
    void failedStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, keyed);
        const std::string path = "/m/app/stockSupplier/save";
        const std::string moved = "/m/app/stockSupplier/list";
        // Code 234 is the one the kick check acts on; 42201 is an ordinary refusal whose envelope
        // must reach the caller.
        const std::string envelope = body == "kick" ? R"({"code":234,"msg":"elsewhere"})" : R"({"code":42201,"msg":"Key used with another request","data":null})";
        const std::string location = server.hostUrl() + moved;
        // Scripted for both methods, since the part without a key sends a get and a post to the
        // same path.
        for (const char* method : {"GET", "POST"}) {
            server.onEnvelope(method, moved, 200, "list");
            server.on(method, path, [=](const Request&) {
                if (body == "redirect")
                    return FakeBackOffice::redirect(status, location);
                Response r;
                r.status = status;
                r.body = body == "page" ? "<html><body>Gateway Time-out</body></html>" : envelope;
                r.contentType = body == "page" ? "text/html" : "application/json";
                return r;
            });
        }
        host.token = "HELD";
        int kicks = 0;
        // Counts how often the client takes the session as ended. It answers false, and the kicked
        // row then expects the failure map.
        HttpsClient::setSessionInvalidator([&kicks](const QString&) {
            ++kicks;
            return Future<bool>::ready(false);
        });
        // Redirects are left out here: without a key a redirect within the same origin is followed
        // and would give the list.
        if (body != "redirect") {
            // Without a key: a failure, whatever the status and the body.
            for (const QString& op : {QStringLiteral("get"), QStringLiteral("post")}) {
                const auto answer = valueOf(callOp(op, api(path)));
                QVERIFY(answer);
                QCOMPARE(*answer, failureMap());
            }
            QCOMPARE(kicks, 0);  // the kick check reads answers of 200 to 299 only
        }

        PostOptions options;
        options.data = Json::object({{"name", "Acme"}});
        options.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Empties the log of the requests without a key, so the count of one below belongs to the
        // keyed post alone.
        server.clearRequests();
        const auto answer = valueOf(HttpsClient::post(api(path), options));
        // Taken out before the checks below, because a failed check leaves the function at once
        // and the handler refers to the local kicks.
        HttpsClient::setSessionInvalidator({});
        QVERIFY(answer);
        // A repeated attempt might still be under way when the answer is there. Waiting for it
        // makes the count below meaningful.
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo(path).size(), size_t(1));
        QVERIFY(server.requestsTo(moved).empty());  // a redirect is not followed
        // At most one of the two marks is set. A kicked or failed answer has neither and equals
        // the plain failure map.
        QCOMPARE(HttpsClient::isKeyRefusal(*answer), keyed == "refusal");
        QCOMPARE(HttpsClient::isUnknownOutcome(*answer), keyed == "unknown");
        QCOMPARE(kicks, keyed == "kicked" ? 1 : 0);
        // The caller gets the service's own envelope with one addition: code 42201 and its msg
        // stay, and keyRefused is set to true.
        if (keyed == "refusal") {
            Json expected = Json::parse(envelope);
            expected["keyRefused"] = true;
            QCOMPARE(*answer, expected);
        } else if (keyed == "unknown") {
            QCOMPARE((*answer)["msg"], Json("保存可能已成功，请查看列表"));
        } else {
            QCOMPARE(*answer, failureMap());
        }
    }

    void redirects_data()
    {
        QTest::addColumn<QString>("call");    // "sign-in": POST with the password; "signed-in": GET with the token
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("target");  // where the Location header points
        QTest::addColumn<bool>("followed");
        for (const char* call : {"sign-in", "signed-in"}) {
            for (int status : {302, 307}) {
                const QString c = QString::fromLatin1(call);
                const QString tag = c + QStringLiteral(" %1 ").arg(status);
                QTest::newRow(qPrintable(tag + "other port")) << c << status << "other" << false;
                QTest::newRow(qPrintable(tag + "same origin")) << c << status << "same" << true;
            }
        }
        QTest::newRow("other host name for the same port") << "signed-in" << 302 << "alias" << false;
        QTest::newRow("plain http off the machine") << "sign-in" << 307 << "remote" << false;
        QTest::newRow("relative path stays") << "signed-in" << 307 << "relative" << true;
    }
    // A redirect that is not followed is a failure like any other and gives the failure map.
    void redirects()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, target);
        QFETCH(bool, followed);
        FakeBackOffice other;
        QVERIFY(other.start() > 0);
        const std::string moved = "/m/zorvApp/moved";
        // Both services offer the target, so a redirect followed wrongly to the second one would
        // succeed and show up in its log instead of ending in some other failure. GET and POST are
        // both scripted, so the case does not depend on the method used for the second request.
        for (FakeBackOffice* s : {&server, &other}) {
            s->onEnvelope("GET", moved, 200, "moved");
            s->onEnvelope("POST", moved, 200, "moved");
        }
        std::string location;
        if (target == "other")
            location = other.hostUrl() + moved;
        else if (target == "same")
            location = server.hostUrl() + moved;
        else if (target == "alias")
            location = "http://localhost:" + std::to_string(server.port()) + moved;
        else if (target == "remote")
            location = "http://203.0.113.9" + moved;
        else
            location = moved;

        host.token = "HELD";
        const bool signIn = call == "sign-in";
        const std::string path = signIn ? "/m/zorvApp/login/login" : kSale;
        server.on(signIn ? "POST" : "GET", path, [=](const Request&) { return FakeBackOffice::redirect(status, location); });
        Future<Json> f;
        if (signIn) {
            PostOptions o;
            o.data = Json::object({{"loginName", "a@b.example"}, {"password", "secret-pw"}});
            f = HttpsClient::post(api(path), o);
        } else {
            f = HttpsClient::get(api(path));
        }
        const auto answer = valueOf(f);
        QVERIFY(answer);
        QCOMPARE(server.requestsTo(path).size(), size_t(1));
        // The request holds the password or the token, so the other service must not receive
        // anything at all, not even a request that fails later.
        QVERIFY(other.requests().empty());
        if (followed) {
            QCOMPARE((*answer)["msg"], Json("moved"));
            QCOMPARE(server.requestsTo(moved).size(), size_t(1));
        } else {
            QCOMPARE(*answer, failureMap());
            QVERIFY(server.requestsTo(moved).empty());
        }
    }

    // A request that changes a record (one with an Idempotency-Key) reaches the service once
    // whatever the network does, carries its key, and reports an outcome it cannot know as such:
    // a JSON post, a picture upload, a post of query parameters and a delete alike.
    void recordChangesGoOutOnce_data()
    {
        // Four operations meet six network conditions. The outcome follows from what the client
        // can know: a refused connection sent nothing and an HTTP 500 with the service's envelope
        // is a definite no, so both are "failed"; a lost or late answer leaves open whether the
        // service stored the record, so it is "unknown".
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("network");
        QTest::addColumn<int>("received");  // requests that reached the service
        QTest::addColumn<QString>("outcome");  // "saved", "failed" (nothing stored) or "unknown"
        for (const char* op : {"post", "upload", "postParams", "delete"}) {
            QTest::addRow("%s: answered", op) << op << "plain" << 1 << "saved";
            QTest::addRow("%s: connection lost after the service stored it", op) << op << "drop" << 1 << "unknown";
            QTest::addRow("%s: answer later than the limit", op) << op << "hold" << 1 << "unknown";
            QTest::addRow("%s: answer later than the silence limit", op) << op << "silent" << 1 << "unknown";
            QTest::addRow("%s: service refused with HTTP 500", op) << op << "http500" << 1 << "failed";
            QTest::addRow("%s: connection refused: never sent", op) << op << "refused" << 0 << "failed";
        }
    }
    // The request goes through a proxy that can lose or hold the service's answer after the
    // service has handled the request. The service's log then tells how often the request really
    // arrived.
    void recordChangesGoOutOnce()
    {
        QFETCH(QString, op);
        QFETCH(QString, network);
        QFETCH(int, received);
        QFETCH(QString, outcome);
        const std::string method = op == "delete" ? "DELETE" : "POST";
        const std::string path = op == "upload"       ? "/m/app/common/uploadFile"
                               : op == "postParams" ? "/m/app/stockPurchase/cancel"
                               : op == "delete"     ? "/m/app/stockSupplier/delete/5"
                                                    : "/m/app/stockSupplier/save";
        // The service itself answers well unless the row is "http500"; the other faults are made
        // on the way by the proxy or by the address.
        server.on(method, path, [network](const Request&) {
            if (network == "http500") {
                Response r;
                r.status = 500;
                r.body = R"({"code":500,"msg":"down"})";
                return r;
            }
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "ok"));
        });
        FlakyProxy proxy(server.port());
        useFlakyProxy(proxy, 20);  // the 30 s limit of a post lasts 600 ms
        if (network == "silent") {
            // The limit on a silent connection runs out first: 300 ms without a byte, while
            // the overall limit keeps its 30 s.
            useFlakyProxy(proxy);
            // Read back after useFlakyProxy has configured the client, so the address of the proxy
            // is kept and only the one limit changes.
            HttpsClientOptions options = HttpsClient::options();
            options.phaseTimeout = std::chrono::milliseconds(300);
            HttpsClient::configure(options);
        } else if (op == "delete") {
            // A delete has only the client's own limits: the held answer runs into them.
            HttpsClientOptions options = HttpsClient::options();
            // Shortened so that a held delete ends after 1.5 s. The overall limit shortened above
            // does not apply to it.
            options.phaseTimeout = std::chrono::milliseconds(1500);
            HttpsClient::configure(options);
        }
        if (network == "drop")
            proxy.failNext(QByteArray::fromStdString(method), QByteArray::fromStdString(path), FlakyProxy::Fault::DropAfterStore, 5);
        if (network == "hold" || network == "silent")
            proxy.failNext(QByteArray::fromStdString(method), QByteArray::fromStdString(path), FlakyProxy::Fault::HoldAnswer, 5);
        QString address = HttpsClient::address(QString::fromStdString(path));
        if (network == "refused") {
            FakeBackOffice closed;
            const int port = closed.start();
            closed.stop();
            // Goes straight to the closed port, past the proxy, so the connection itself fails and
            // received is 0.
            address = QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromStdString(path);
        }
        // A key of its own: the service keeps the answers of earlier cases' keys.
        const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The key travels in another place for each kind of call: in ParamsOptions, as the last
        // argument of a delete, and in PostOptions for both the JSON post and the upload. On the
        // wire it must be the same header.
        Future<Json> sent;
        if (op == "postParams") {
            ParamsOptions o;
            o.idempotencyKey = key;
            sent = HttpsClient::postParams(address, Json::object({{"purchaseId", 5}}), o);
        } else if (op == "delete") {
            sent = HttpsClient::deleteRequest(address, Json::object({{"id", 5}}), std::nullopt, key);
        } else {
            PostOptions o;
            if (op == "upload") {
                MultipartForm form;
                form.parts.push_back({QStringLiteral("folderPath"), QString(), QString(), "scrapPhoto"});
                // The length is given because these are bytes, not text: 0x89, P, N, G, CR and LF
                // make 6. A value above 0x7F and a line end inside the part would show an upload
                // that is altered on its way.
                form.parts.push_back({QStringLiteral("file"), QStringLiteral("scrap.png"), QStringLiteral("image/png"), QByteArray("\x89PNG\r\n", 6)});
                o.data = std::move(form);
            } else {
                o.data = Json::object({{"name", "Acme"}});
            }
            o.idempotencyKey = key;
            sent = HttpsClient::post(address, o);
        }
        const auto answer = valueOf(sent);
        QVERIFY(answer);
        // Whatever the transport would try next has had its chance before the log is read (a
        // held answer ends only with the proxy).
        if (network != "hold" && network != "silent")
            QVERIFY(waitForRequestsToEnd());
        const auto log = server.requestsTo(path);
        QCOMPARE(int(log.size()), received);
        // Runs not at all in the "refused" rows, where the log is empty; the count above has
        // already settled that.
        for (const Request& r : log) {
            QCOMPARE(QString::fromStdString(r.header("idempotency-key")), key);
            if (op == "post")
                QCOMPARE(r.body, std::string(R"({"name":"Acme"})"));
            if (op == "upload") {
                QCOMPARE(r.formValue("folderPath"), std::string("scrapPhoto"));
                QCOMPARE(r.form.at("file").filename, std::string("scrap.png"));
                QCOMPARE(r.form.at("file").contentType, std::string("image/png"));
                QCOMPARE(r.form.at("file").content, std::string("\x89PNG\r\n", 6));
            }
            if (op == "postParams")
                QCOMPARE(r.intParam("purchaseId", -1), 5LL);
        }
        if (outcome == "saved") {
            QCOMPARE((*answer)["code"], Json(200));
        } else if (outcome == "failed") {
            // A post answers a failure with the failure map; the other two with nothing.
            QCOMPARE(*answer, op == "post" || op == "upload" ? failureMap() : Json());
            QVERIFY(!HttpsClient::isUnknownOutcome(*answer));
        } else {
            // An unknown outcome has code -1 like a failure, so the code alone does not tell them
            // apart. Only isUnknownOutcome and the text, which sends the user to the list, do.
            QVERIFY(HttpsClient::isUnknownOutcome(*answer));
            QCOMPARE((*answer)["code"], Json(-1));
            QCOMPARE((*answer)["msg"], Json("保存可能已成功，请查看列表"));
        }
    }

    // The text of a failure is looked up when the failure happens, not when the program starts, so
    // a table set just before the request takes effect.
    void failureTextIsTranslatedAtTheMoment()
    {
        toolkit::Translations::instance().setTables({{"en", {{QStringLiteral("网络请求超时"), "Network request timed out"}}}});
        toolkit::Translations::instance().setLocale(QLocale("en"));
        const auto answer = valueOf(HttpsClient::get("http://127.0.0.1:1/m/x"));
        // Emptied before the first check that could leave the function. With the table still in
        // place, later comparisons with failureMap would fail.
        toolkit::Translations::instance().setTables({});
        QVERIFY(answer);
        QCOMPARE((*answer)["msg"], Json("Network request timed out"));
    }

    // https is allowed for any host, plain http only for this machine under its IPv4 or IPv6
    // loopback address, and other schemes not even there. The second half shows that the client
    // applies the rule itself: a refused base address gives the failure map for each request. The
    // next init puts the usual address back.
    void refusesPlainBaseAddressOffLoopback()
    {
        QVERIFY(HttpsClient::isAllowedAddress(QUrl("https://api.quilmar.example/m")));
        QVERIFY(HttpsClient::isAllowedAddress(QUrl("http://127.0.0.1:8765/m")));
        QVERIFY(HttpsClient::isAllowedAddress(QUrl("http://[::1]:8765/m")));
        QVERIFY(!HttpsClient::isAllowedAddress(QUrl("http://api.quilmar.example/m")));
        QVERIFY(!HttpsClient::isAllowedAddress(QUrl("ftp://127.0.0.1/m")));
        HttpsClientOptions options = HttpsClientOptions::defaults();
        options.baseUrl = "http://api.quilmar.example/m";
        HttpsClient::configure(options);
        const auto answer = valueOf(HttpsClient::get(HttpsClient::address("/zorvApp/sale/getZorvSell")));
        QVERIFY(answer);
        QCOMPARE(*answer, failureMap());
    }

    // The scripted answer has the kick code 234, so reading it would end the session. The client
    // gives up first, after 30 s shortened to 300 ms, and the answer arriving later must not have
    // that effect.
    void lateAnswerIsDroppedUnseen()
    {
        useFakeService(server, 10);
        host.token = "HELD";
        bool kicked = false;
        HttpsClient::setSessionInvalidator([&](const QString&) {
            kicked = true;
            return Future<bool>::ready(false);
        });
        server.onEnvelope("GET", kSale, 234, "elsewhere");
        server.hold(kSale);  // answered only once the client has given up on it
        const auto answer = valueOf(HttpsClient::get(api(kSale)));
        QVERIFY(answer);
        QCOMPARE(*answer, failureMap());
        server.release(kSale);
        // The answer has to be really out and all requests ended before kicked is read; otherwise
        // the check would pass merely because nothing had arrived yet.
        QTRY_COMPARE(server.heldCount(kSale), 0);
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(!kicked);
        HttpsClient::setSessionInvalidator({});
    }

    // A cancelled request gives null and not the failure map, so a caller can tell its own
    // cancelling from a network failure.
    void cancelledPostGivesNothing()
    {
        server.onEnvelope("POST", kSale, 200, "ok");
        server.hold(kSale);
        PostOptions o;
        o.data = Json::object();
        CancelToken token;
        // The options hold a copy that shares its state with token, so cancelling through the
        // local variable ends the request.
        o.cancelToken = token;
        const Future<Json> f = HttpsClient::post(api(kSale), o);
        // Waits until the service holds the request, so the cancel meets one that is under way and
        // not one still to be sent.
        QTRY_COMPARE(server.heldCount(kSale), 1);
        token.cancel();
        const auto answer = valueOf(f);  // settles while the service still holds its answer
        server.release(kSale);
        QVERIFY(answer);
        QVERIFY(answer->is_null());
    }

    // The keys go out in the order in which they were given: zeta stays before alpha, and b before
    // a in the inner object, so the body can be compared as text.
    void bodiesAndQueries()
    {
        server.onJson("POST", kSale, Json::parse(R"({"code":200,"msg":"ok","data":[1,2]})"));
        PostOptions o;
        o.data = Json::parse(R"({"zeta":1,"alpha":{"b":2,"a":[3,4]},"mid":"x"})");
        const auto answer = valueOf(HttpsClient::post(api(kSale), o));
        QVERIFY(answer);
        QCOMPARE((*answer)["data"], Json::array({1, 2}));
        const Request r = server.requestsTo(kSale).at(0);
        QCOMPARE(r.body, std::string(R"({"zeta":1,"alpha":{"b":2,"a":[3,4]},"mid":"x"})"));
        QVERIFY(r.contentType.find("application/json") == 0);

        server.onEnvelope("GET", kSale, 200, "ok");
        // In a query a bare + would be read as a blank, and & and = would split the value in two.
        // The service must get the text back whole, so the client has to escape all three. Numbers
        // go out as plain text, 5 and 2.5.
        QVERIFY(valueOf(HttpsClient::get(api(kSale), Json::parse(R"({"q":"a+b &c=d","n":5,"r":2.5})"))));
        // The log keeps both methods of a path in one sequence: the post above is entry 0, this
        // get is entry 1.
        const Request g = server.requestsTo(kSale).at(1);
        QCOMPARE(g.params.at("q"), std::string("a+b &c=d"));
        QCOMPARE(g.params.at("n"), std::string("5"));
        QCOMPARE(g.params.at("r"), std::string("2.5"));
    }

    // The body decides, not its declared type: JSON sent as text/plain is read, and a list at the
    // top level is as good an answer as an object.
    void answersAreJsonWhateverTheirType()
    {
        server.on("GET", kSale, [](const Request&) { return Response {200, R"({"code":200,"msg":"ok"})", "text/plain", 0, {}}; });
        auto answer = valueOf(HttpsClient::get(api(kSale)));
        QVERIFY(answer);
        QCOMPARE((*answer)["code"], Json(200));

        server.onJson("GET", kSale, Json::array({1, "two"}));
        answer = valueOf(HttpsClient::get(api(kSale)));
        QVERIFY(answer);
        QCOMPARE(*answer, Json::array({1, "two"}));

        // Nesting beyond any real answer is refused instead of risking the stack.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        server.on("GET", kSale, [deep](const Request&) { return Response {200, deep, "application/json", 0, {}}; });
        answer = valueOf(HttpsClient::get(api(kSale)));
        QVERIFY(answer);
        QCOMPARE(*answer, failureMap());
    }

    // The rows of a list answer are handed out while it is decoded, a long answer's away from the
    // window's thread, before the answer comes; the answer keeps an empty list in their place.
    void listRowsAreReadAsTheAnswerIsDecoded_data()
    {
        // Only the length differs between the rows: a short answer is decoded on the window's
        // thread, a long one on another.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("a page") << 3 << false;
        QTest::newRow("a long answer") << 20000 << true;  // about 700 KB
    }
    // Each element under data.list goes to the row handler instead of into the answer. The test
    // records the ids and the thread on which the handler ran.
    void listRowsAreReadAsTheAnswerIsDecoded()
    {
        QFETCH(int, rows);
        QFETCH(bool, onWorker);
        Json list = Json::array();
        for (int id = 1; id <= rows; ++id)
            list.push_back(Json {{"id", id}, {"name", "Supplier " + std::to_string(id)}});
        server.onJson("GET", kSale, FakeBackOffice::envelope(200, "ok", Json {{"list", list}, {"total", rows}}));
        struct Seen {
            std::vector<long long> ids;
            int offTheWindowsThread = 0;
        };
        // Shared, because the handler may run on another thread while this function waits. No lock
        // is needed: all rows are handed out before the answer comes, and the record is read only
        // after that.
        auto seen = std::make_shared<Seen>();
        auto aside = std::make_shared<JsonRowsAside>();
        aside->path = {"data", "list"};
        QThread* window = QThread::currentThread();
        aside->row = [seen, window](Json&& element) {
            seen->ids.push_back(element.at("id").get<long long>());
            if (QThread::currentThread() != window)
                ++seen->offTheWindowsThread;
        };
        const auto answer = valueOf(HttpsClient::get(api(kSale), Json::object(), aside));
        QVERIFY(answer);
        // Only the rows are gone from the answer: total still gives the full number, and the list
        // is there but empty.
        QCOMPARE(*answer, FakeBackOffice::envelope(200, "ok", Json {{"list", Json::array()}, {"total", rows}}));
        QCOMPARE(int(seen->ids.size()), rows);
        QCOMPARE(seen->ids.front(), 1LL);
        QCOMPARE(seen->ids.back(), (long long)rows);
        // Together with the count, the first and the last id, this shows that the rows come in the
        // order of the answer.
        QVERIFY(std::is_sorted(seen->ids.begin(), seen->ids.end()));
        // All or none: either every row of the answer is read away from the window's thread or not
        // a single one.
        QCOMPARE(seen->offTheWindowsThread, onWorker ? rows : 0);
    }

    // The boundary of a multipart body varies, so the service reduces each file part to name, file
    // name and size: 1000 bytes of a.png become "file=a.png:1000;".
    void multipartUpload()
    {
        const std::string path = "/m/app/common/upload";
        server.onEnvelope("POST", path, 200, "ok", "https://img.example/a.png");
        PostOptions o;
        o.data = MultipartForm {{{"file", "a.png", "image/png", QByteArray(1000, 'x')}}};
        const auto answer = valueOf(HttpsClient::post(api(path), o));
        QVERIFY(answer);
        QCOMPARE((*answer)["code"], Json(200));
        const Request r = server.requestsTo(path).at(0);
        QVERIFY(r.contentType.find("multipart/form-data") == 0);
        QCOMPARE(r.body, std::string("file=a.png:1000;"));
    }

    // A code may be an integer or a text that is wholly an integer. A real number is refused even
    // when it has no fraction, as 200.0 shows, and everything unreadable becomes -1. A msg that is
    // a number is taken as text, and an answer that is no object gets the msg "invalid_response".
    void apiResult_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qlonglong>("code");
        QTest::addColumn<QString>("msg");  // "<none>" = none
        QTest::addColumn<bool>("hasObjectData");
        QTest::newRow("code as text") << R"({"code":"200","msg":"ok","data":{}})" << 200LL << "ok" << true;
        QTest::newRow("real code") << R"({"code":200.0})" << -1LL << "<none>" << false;
        QTest::newRow("text not an integer") << R"({"code":"20x"})" << -1LL << "<none>" << false;
        QTest::newRow("missing code") << R"({"msg":5})" << -1LL << "5" << false;
        QTest::newRow("list") << "[1,2]" << -1LL << "invalid_response" << false;
        // Data of the wrong kind is dropped without touching the code: the result still counts as
        // a success but has no data, so a caller has to check both.
        QTest::newRow("scalar data for a map") << R"({"code":200,"data":5})" << 200LL << "<none>" << false;
    }
    void apiResult()
    {
        QFETCH(QString, answer);
        QFETCH(qlonglong, code);
        QFETCH(QString, msg);
        QFETCH(bool, hasObjectData);
        const auto r = ApiResult<ApiPayload::Object>::fromDynamic(Json::parse(answer.toStdString()));
        QCOMPARE(r.code, code);
        // Success rests on the code alone, and 200 is the only one that counts.
        QCOMPARE(r.isSuccess(), code == 200);
        QCOMPARE(r.msg.value_or("<none>"), msg);
        QCOMPARE(r.data.has_value(), hasObjectData);
    }

    // The one code reader: the envelope's rule, and the inventory failure text's truncation.
    void readCode_data()
    {
        // Each row gives the result of both ways of reading. They differ only for real numbers:
        // 200.7 is refused by the strict way and cut to 200 by the other. 1e300 fits no 64-bit
        // integer and gives -1 in both, and so does 18446744073709551615, since the largest signed
        // value is 9223372036854775807.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qlonglong>("strict");
        QTest::addColumn<qlonglong>("truncated");
        QTest::newRow("integer") << R"({"code":20016})" << 20016LL << 20016LL;
        QTest::newRow("text") << R"({"code":"-5"})" << -5LL << -5LL;
        QTest::newRow("real") << R"({"code":200.7})" << -1LL << 200LL;
        QTest::newRow("huge real") << R"({"code":1e300})" << -1LL << -1LL;
        QTest::newRow("beyond range") << R"({"code":18446744073709551615})" << -1LL << -1LL;
        // The text must consist of the number alone; even one blank before it makes it unreadable.
        QTest::newRow("text with blank") << R"({"code":" 12"})" << -1LL << -1LL;
        QTest::newRow("text beyond range") << R"({"code":"99999999999999999999"})" << -1LL << -1LL;
        QTest::newRow("null") << R"({"code":null})" << -1LL << -1LL;
        QTest::newRow("bool") << R"({"code":true})" << -1LL << -1LL;
        QTest::newRow("list") << "[200]" << -1LL << -1LL;
        QTest::newRow("no answer") << "null" << -1LL << -1LL;
    }
    void readCode()
    {
        QFETCH(QString, answer);
        QFETCH(qlonglong, strict);
        QFETCH(qlonglong, truncated);
        const Json value = Json::parse(answer.toStdString());
        QCOMPARE(ApiResultDetail::readCode(value), strict);
        QCOMPARE(ApiResultDetail::readCode(value, ApiResultDetail::RealCode::Truncated), truncated);
    }

    // The code may be a number or a ready text such as "7.5". The blank before the label stays
    // even when the message is empty, and a blank after the colon appears only with
    // BlankAfterColon. The spacing is part of the text that users see, so it is compared exactly.
    void failureTextSpacing()
    {
        using ApiResultDetail::CodeSpacing;
        using ApiResultDetail::failureText;
        QCOMPARE(failureText(QStringLiteral("busy"), 500), QStringLiteral("busy 错误码:500"));
        QCOMPARE(failureText(QString(), QStringLiteral("7.5")), QStringLiteral(" 错误码:7.5"));
        QCOMPARE(failureText(QStringLiteral("gone"), 20016, CodeSpacing::BlankAfterColon), QStringLiteral("gone 错误码: 20016"));
    }
};

QTEST_MAIN(TestHttpsClient)
#include "tst_https_client.moc"
