#include "FakeBackOffice.h"

#include <QtTest>
#include <httplib.h>

class TestFakeBackOffice : public QObject {
    Q_OBJECT
    FakeBackOffice server;

    // Opens a fresh client per call and reads the port from the server, so start must have
    // succeeded first. Without a response it returns a marker text instead of a body.
    std::string get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get(path);
        return res ? res->body : std::string("<no answer>");
    }

private slots:
    // Qt Test runs this once before the other slots; if it fails, they are not run.
    void initTestCase() { QVERIFY(server.start() > 0); }

    // Paths with ids: an exact script wins, then the latest matching pattern; the match is whole.
    void patternsServePathsWithIds_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::newRow("pattern") << "/m/app/goods/42" << "goods";
        QTest::newRow("later pattern wins") << "/m/app/goods/7/sku" << "sku";
        QTest::newRow("exact wins") << "/m/app/goods/1" << "exact";
        QTest::newRow("partial match is no match") << "/m/app/goods/42/x" << "404";
    }
    void patternsServePathsWithIds()
    {
        QFETCH(QString, path);
        QFETCH(QString, answer);
        server.clearScripts();
        server.onPattern("GET", "/m/app/goods/[0-9]+", [](const FakeBackOffice::Request&) { return FakeBackOffice::json("goods"); });
        // The optional group makes this pattern match the plain id path as well. For
        // /m/app/goods/42 both patterns fit and this later one answers, with "goods" because the
        // path holds no "/sku"; /m/app/goods/42/x fits neither as a whole.
        server.onPattern("GET", "/m/app/goods/[0-9]+(/sku)?", [](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(r.path.find("/sku") != std::string::npos ? "sku" : "goods");
        });
        server.onJson("GET", "/m/app/goods/1", "exact");
        const std::string body = get(path.toStdString());
        const auto json = nlohmann::json::parse(body, nullptr, false);
        // A scripted answer is a bare JSON string, while the reply to an unmatched path is an
        // object whose "code" number, 404, is turned into text so that both kinds fit one column.
        const QString got = json.is_string() ? QString::fromStdString(json.get<std::string>())
                                             : QString::number(json.value("code", 0));
        QCOMPARE(got, answer);
    }

    // A request that repeats a stored one's Idempotency-Key (same method and path) and what it
    // asks for gets the stored answer and stores nothing; the key with another body is refused
    // (HTTP 422 and a code of its own), never answered as the first request was; a refusal
    // keeps nothing, so its key may be sent again.
    void idempotencyKeyKeepsOneCopy_data()
    {
        QTest::addColumn<QStringList>("sends");  // "key:code:body" per POST, in order
        QTest::addColumn<int>("handled");        // how often the handler ran
        QTest::addColumn<int>("lastStatus");
        QTest::addColumn<QString>("lastAnswer");
        QTest::addColumn<bool>("lastReplayed");
        const QString reused = QStringLiteral("Idempotency-Key already used with another request");
        QTest::newRow("same key twice") << QStringList {"k1:200:a", "k1:200:a"} << 1 << 200 << "n1" << true;
        QTest::newRow("two keys") << QStringList {"k1:200:a", "k2:200:a"} << 2 << 200 << "n2" << false;
        QTest::newRow("refused, then again") << QStringList {"k1:500:a", "k1:200:a"} << 2 << 200 << "n2" << false;
        QTest::newRow("no key") << QStringList {":200:a", ":200:a"} << 2 << 200 << "n2" << false;
        QTest::newRow("same key, another body") << QStringList {"k1:200:a", "k1:200:b"} << 1 << 422 << reused << false;
        // The sends give n1, then 422, then n1 again: the refused second body does not replace the
        // stored request, so the first body still matches it.
        QTest::newRow("same key, the first body again") << QStringList {"k1:200:a", "k1:200:b", "k1:200:a"} << 1 << 200 << "n1" << true;
        QTest::newRow("refused, then another body") << QStringList {"k1:500:a", "k1:200:b"} << 2 << 200 << "n2" << false;
    }
    void idempotencyKeyKeepsOneCopy()
    {
        QFETCH(QStringList, sends);
        QFETCH(int, handled);
        QFETCH(int, lastStatus);
        QFETCH(QString, lastAnswer);
        QFETCH(bool, lastReplayed);
        server.clearScripts();
        server.clearRequests();
        const std::string path = "/m/app/stockChange/add";
        // Shared pointers let the handler own a share of the counter and the code, because the
        // server may hold the script after this function has returned.
        auto count = std::make_shared<int>(0);
        auto code = std::make_shared<int>(200);
        server.on("POST", path, [count, code](const FakeBackOffice::Request&) {
            ++*count;
            // The running number in the message tells a new answer from a stored one: a second
            // "n1" is a replay, since a second run would give "n2".
            return FakeBackOffice::json(FakeBackOffice::envelope(*code, "n" + std::to_string(*count)));
        });
        // Keys are the service's, not the test's: each run uses its own.
        const std::string run = QTest::currentDataTag();
        std::string body;
        int status = 0;
        for (const QString& send : sends) {
            // Empty parts are kept by split, so ":200:a" gives an empty key, "200" and "a", and
            // the send goes out without the header.
            const QStringList parts = send.split(u':');
            *code = parts[1].toInt();
            httplib::Client client("127.0.0.1", server.port());
            httplib::Headers headers;
            if (!parts[0].isEmpty())
                headers.emplace("Idempotency-Key", run + parts[0].toStdString());
            auto res = client.Post(path, headers, nlohmann::json {{"remark", parts[2].toStdString()}}.dump(), "application/json");
            QVERIFY(res);
            body = res->body;
            status = res->status;
        }
        QCOMPARE(*count, handled);
        QCOMPARE(status, lastStatus);
        const auto answer = nlohmann::json::parse(body);
        QCOMPARE(QString::fromStdString(answer.value("msg", "")), lastAnswer);
        const auto log = server.requestsTo(path);
        // Replayed and refused sends are logged as well, so the log is as long as the list of
        // sends even when the handler ran fewer times.
        QCOMPARE(int(log.size()), int(sends.size()));
        QCOMPARE(log.back().replayed, lastReplayed);
        QCOMPARE(log.back().keyRefused, lastStatus == 422);
        if (lastStatus == 422)
            QCOMPARE(answer.value("code", 0), FakeBackOffice::kKeyReusedCode);
    }

    // A multipart upload is the same request when its fields are, whatever boundary each send
    // draws; another file under the same key is refused.
    void idempotencyKeyComparesUploadsByTheirFields()
    {
        server.clearScripts();
        server.clearRequests();
        const std::string path = "/m/app/common/uploadFile";
        auto count = std::make_shared<int>(0);
        server.on("POST", path, [count](const FakeBackOffice::Request&) {
            ++*count;
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "n" + std::to_string(*count)));
        });
        // The boundary stands in both the header and the body, so two uploads of one file differ
        // in their raw bytes. A missing answer becomes status 0, which none of the checks below
        // expects.
        const auto upload = [&](const std::string& boundary, const std::string& bytes) {
            httplib::Client client("127.0.0.1", server.port());
            httplib::Headers headers {{"Idempotency-Key", "upload-key"}};
            const std::string form = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n"
                                     "Content-Type: image/png\r\n\r\n" + bytes + "\r\n--" + boundary + "--\r\n";
            auto res = client.Post(path, headers, form, ("multipart/form-data; boundary=" + boundary).c_str());
            return res ? res->status : 0;
        };
        QCOMPARE(upload("first-boundary", "picture bytes"), 200);
        QCOMPARE(upload("second-boundary", "picture bytes"), 200);
        QCOMPARE(upload("third-boundary", "other bytes"), 422);
        QCOMPARE(*count, 1);
        const auto log = server.requestsTo(path);
        QCOMPARE(log.size(), size_t(3));
        QVERIFY(log[1].replayed);
        QVERIFY(log[2].keyRefused);
    }
};

QTEST_GUILESS_MAIN(TestFakeBackOffice)
#include "tst_fake_back_office.moc"
