#include "DemoKit.h"
#include "DemoTenant.h"

#include <QTimeZone>
#include <QtTest>

#include <ctime>

#include <string>
#include <vector>

using Json = DemoKit::Json;

class TestDemoKit : public QObject {
    Q_OBJECT
private slots:
    // Local midnight of the day of a time, on a day the clocks change too: the offset is midnight's
    // own, not that of the time asked about.
    void midnightOfADay_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("at");
        const QTimeZone london("Europe/London");
        const QTimeZone sydney("Australia/Sydney");
        QTest::newRow("an ordinary day") << "Europe/London" << QDateTime(QDate(2026, 6, 3), QTime(15, 30), london);
        QTest::newRow("clocks go forward, afternoon") << "Europe/London" << QDateTime(QDate(2026, 3, 29), QTime(15, 0), london);
        QTest::newRow("clocks go back, afternoon") << "Europe/London" << QDateTime(QDate(2026, 10, 25), QTime(18, 45), london);
        QTest::newRow("clocks go back, southern") << "Australia/Sydney" << QDateTime(QDate(2026, 4, 5), QTime(12, 0), sydney);
    }
    void midnightOfADay()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, at);
        const QByteArray before = qgetenv("TZ");
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", zone.toUtf8());
        tzset();
        const long long midnight = DemoKit::midnightOf(at.toSecsSinceEpoch());
        if (hadZone)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
        QCOMPARE(midnight, QDateTime(at.date(), QTime(0, 0), at.timeZone()).toSecsSinceEpoch());
    }

    // Today's midnight and the days before it are the local calendar's.
    void midnightCountsBackLocalDays_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::newRow("today") << 0;
        QTest::newRow("yesterday") << 1;
        QTest::newRow("six weeks ago") << 42;
    }
    void midnightCountsBackLocalDays()
    {
        QFETCH(int, daysAgo);
        auto expected = [daysAgo] { return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(0, 0)).toSecsSinceEpoch(); };
        const long long before = expected();
        const long long midnight = DemoKit::midnight(daysAgo);
        // A run across midnight may read either day.
        QVERIFY2(midnight == before || midnight == expected(), QByteArray::number(midnight - before));
    }

    // A list request's page: pageNum below 1 is the first page, pageSize is kept within its bounds
    // and takes the family's default when absent.
    void pagingOfABody_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<long long>("pageNum");
        QTest::addColumn<long long>("pageSize");
        QTest::newRow("absent") << "{}" << 1LL << 50LL;
        QTest::newRow("given") << R"({"pageNum": 3, "pageSize": 20})" << 3LL << 20LL;
        QTest::newRow("page zero") << R"({"pageNum": 0})" << 1LL << 50LL;
        QTest::newRow("negative page") << R"({"pageNum": -4})" << 1LL << 50LL;
        QTest::newRow("size zero") << R"({"pageSize": 0})" << 1LL << 1LL;
        QTest::newRow("size above the bound") << R"({"pageSize": 100000})" << 1LL << 500LL;
    }
    void pagingOfABody()
    {
        QFETCH(QString, body);
        QFETCH(long long, pageNum);
        QFETCH(long long, pageSize);
        const DemoKit::Paging paging = DemoKit::paging(Json::parse(body.toStdString()), 50, 500);
        QCOMPARE(paging.pageNum, pageNum);
        QCOMPARE(paging.pageSize, pageSize);
    }

    // The asked page of the matching records in their order, each written as a row, with the count
    // of all that matched; a page past the end is empty but still tells the count.
    void pageCutsTheMatchingRecords_data()
    {
        QTest::addColumn<long long>("pageNum");
        QTest::addColumn<long long>("pageSize");
        QTest::addColumn<std::vector<long long>>("ids");
        QTest::newRow("first") << 1LL << 2LL << std::vector<long long> {1, 2};
        QTest::newRow("last, short") << 3LL << 2LL << std::vector<long long> {5};
        QTest::newRow("past the end") << 4LL << 2LL << std::vector<long long> {};
        QTest::newRow("all at once") << 1LL << 10LL << std::vector<long long> {1, 2, 3, 4, 5};
    }
    void pageCutsTheMatchingRecords()
    {
        QFETCH(long long, pageNum);
        QFETCH(long long, pageSize);
        QFETCH(std::vector<long long>, ids);
        std::vector<Json> records;
        for (long long id = 1; id <= 5; ++id)
            records.push_back(Json {{"id", id}, {"code", "C" + std::to_string(id)}, {"detailList", Json::array({id})}});
        std::vector<const Json*> matching;
        for (const Json& record : records)
            matching.push_back(&record);

        const Json data = DemoKit::page(matching, DemoKit::Paging {pageNum, pageSize}, DemoKit::without({"detailList"}));
        QCOMPARE(data["total"].get<long long>(), 5LL);
        QCOMPARE(data["list"].size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            QCOMPARE(data["list"][i]["id"].get<long long>(), ids[i]);
            QCOMPARE(data["list"][i].dump(), Json({{"id", ids[i]}, {"code", "C" + std::to_string(ids[i])}}).dump());
        }
        QCOMPARE(records.front()["detailList"].size(), size_t(1));  // the stored record keeps its lines
    }

    // Only whole numbers of a list are ids; a missing key or another kind of value gives none.
    void idListTakesWholeNumbersOnly_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<std::vector<long long>>("ids");
        QTest::newRow("mixed") << R"({"shopIds": [11, "12", 21.0, null, 21, -3]})" << std::vector<long long> {11, 21, -3};
        QTest::newRow("missing") << "{}" << std::vector<long long> {};
        QTest::newRow("not a list") << R"({"shopIds": 11})" << std::vector<long long> {};
    }
    void idListTakesWholeNumbersOnly()
    {
        QFETCH(QString, body);
        QFETCH(std::vector<long long>, ids);
        QCOMPARE(DemoKit::idList(Json::parse(body.toStdString()), "shopIds"), ids);
    }

    // Every shop of the tenant carries its area, and an id the tenant lacks names no shop.
    void shopsCarryTheirArea()
    {
        size_t count = 0;
        for (const Json& area : DemoTenant::areasAndShops())
            count += area["shopList"].size();
        const std::vector<Json> shops = DemoKit::shops();
        QCOMPARE(shops.size(), count);
        QCOMPARE(DemoKit::shopIds().size(), count);
        for (const Json& shop : shops) {
            const long long id = shop["shopId"].get<long long>();
            QCOMPARE(DemoKit::shopOf(id), shop);
            QVERIFY(!shop["shopName"].get<std::string>().empty());
            QVERIFY(!shop["setAreaName"].get<std::string>().empty());
            QVERIFY(shop["setAreaId"].is_number_integer());
        }
        QVERIFY(DemoKit::shopOf(-1).empty());
    }

    // The stock-kept SKUs are found by id; an SKU of goods whose stock is not kept is not among them.
    void trackedSkusAreFoundById()
    {
        const auto& skus = DemoKit::trackedSkus();
        QVERIFY(!skus.empty());
        for (const DemoKit::SkuRef& ref : skus) {
            QVERIFY(ref.goods->stockTracked);
            QCOMPARE(DemoKit::findSku(skus, ref.sku->id), &ref);
        }
        for (const DemoCatalogue::Goods& g : DemoCatalogue::goods())
            if (!g.stockTracked)
                for (const DemoCatalogue::Sku& s : g.skus)
                    QVERIFY(!DemoKit::findSku(skus, s.id));
        QVERIFY(!DemoKit::findSku(skus, -1));
    }
};

QTEST_MAIN(TestDemoKit)
#include "tst_demo_kit.moc"
