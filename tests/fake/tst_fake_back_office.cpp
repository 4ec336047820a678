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
};

QTEST_GUILESS_MAIN(TestFakeBackOffice)
#include "tst_fake_back_office.moc"
