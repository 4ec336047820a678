#include "FakeBackOffice.h"

#include <QtTest>
#include <httplib.h>

class TestFakeBackOffice : public QObject {
    Q_OBJECT
    FakeBackOffice server;

    std::string get(const std::string& path)
    {
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Get(path);
        return res ? res->body : std::string("<no answer>");
    }

private slots:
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
        server.onPattern("GET", "/m/app/goods/[0-9]+(/sku)?", [](const FakeBackOffice::Request& r) {
            return FakeBackOffice::json(r.path.find("/sku") != std::string::npos ? "sku" : "goods");
        });
        server.onJson("GET", "/m/app/goods/1", "exact");
        const std::string body = get(path.toStdString());
        const auto json = nlohmann::json::parse(body, nullptr, false);
        const QString got = json.is_string() ? QString::fromStdString(json.get<std::string>())
                                             : QString::number(json.value("code", 0));
        QCOMPARE(got, answer);
    }

    // A request that repeats a stored one's Idempotency-Key (same method and path) gets the
    // stored answer and stores nothing; a refusal keeps nothing, so its key may be sent again.
    void idempotencyKeyKeepsOneCopy_data()
    {
        QTest::addColumn<QStringList>("sends");  // "key:code" per POST, in order
        QTest::addColumn<int>("handled");        // how often the handler ran
        QTest::addColumn<QString>("lastAnswer");
        QTest::newRow("same key twice") << QStringList {"k1:200", "k1:200"} << 1 << "n1";
        QTest::newRow("two keys") << QStringList {"k1:200", "k2:200"} << 2 << "n2";
        QTest::newRow("refused, then again") << QStringList {"k1:500", "k1:200"} << 2 << "n2";
        QTest::newRow("no key") << QStringList {":200", ":200"} << 2 << "n2";
    }
    void idempotencyKeyKeepsOneCopy()
    {
        QFETCH(QStringList, sends);
        QFETCH(int, handled);
        QFETCH(QString, lastAnswer);
        server.clearScripts();
        server.clearRequests();
        const std::string path = "/m/app/stockChange/add";
        auto count = std::make_shared<int>(0);
        auto code = std::make_shared<int>(200);
        server.on("POST", path, [count, code](const FakeBackOffice::Request&) {
            ++*count;
            return FakeBackOffice::json(FakeBackOffice::envelope(*code, "n" + std::to_string(*count)));
        });
        // Keys are the service's, not the test's: each run uses its own.
        const std::string run = QTest::currentDataTag();
        std::string body;
        for (const QString& send : sends) {
            const QStringList parts = send.split(u':');
            *code = parts[1].toInt();
            httplib::Client client("127.0.0.1", server.port());
            httplib::Headers headers;
            if (!parts[0].isEmpty())
                headers.emplace("Idempotency-Key", run + parts[0].toStdString());
            auto res = client.Post(path, headers, "{}", "application/json");
            QVERIFY(res);
            body = res->body;
        }
        QCOMPARE(*count, handled);
        QCOMPARE(QString::fromStdString(nlohmann::json::parse(body).value("msg", "")), lastAnswer);
        const auto log = server.requestsTo(path);
        QCOMPARE(int(log.size()), int(sends.size()));
        QCOMPARE(log.back().replayed, handled < int(sends.size()));
    }
};

QTEST_GUILESS_MAIN(TestFakeBackOffice)
#include "tst_fake_back_office.moc"
