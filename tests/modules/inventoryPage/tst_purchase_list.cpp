/*
 * Runs the purchase list's controller against a fake service and checks what it asks for and how
 * it groups the answers. open() builds a fresh world on "/purchase" with a plain QWidget as the
 * page, so the tests call the controller directly instead of working a view. The list path is
 * scripted before open(), because the first request goes out as the page opens; a test then waits
 * for the loading flag to drop before it reads rows. Request bodies come from the server's log
 * through bodies(), and the grouped rows through shown(). cleanup() lets running requests end
 * before it drops the world.
 */
#include "InventoryTestWorld.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseBinding.h"
#include "modules/inventoryPage/purchasePage/purchase/PurchaseController.h"

#include <QDateTime>

using namespace inventorytest;
using namespace testsupport;

namespace {

using Request = FakeBackOffice::Request;

// Local midnight of a day in December 2026, as the editor saves fackTime.
long long dayOf(int day)
{
    // Midnight is taken in the local time zone, so the headers the tests expect, such as
    // "#2026-12-03", hold as long as the seconds are turned back into a day in that same zone.
    return QDateTime(QDate(2026, 12, day), QTime(0, 0)).toSecsSinceEpoch();
}

// Day 0 leaves fackTime out of the row altogether; that is how daysNewestFirstAcrossPages() gets
// an order without a date.
Json order(long long id, int day)
{
    Json o = {{"id", id}, {"code", "PO" + std::to_string(id)}, {"status", 1}, {"totalAmount", 12.5}, {"receiveNum", 0}};
    if (day)
        o["fackTime"] = dayOf(day);
    return o;
}

// Ids count up from firstId and the rows share one day, so (50, 200, 3) gives PO200 to PO249 of 3
// December. The first code of a list thus tells which answer it came from.
Json purchaseListPage(int count, long long firstId = 1, int day = 3)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(order(firstId + i, day));
    return list;
}

FakeBackOffice::Response purchaseListAnswer(const Json& list, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}}), delayMs);
}

const std::string purchaseListPath = "/m/app/stockPurchase/list";

}  // namespace

class TestPurchaseList : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<InventoryWorld> world;

    PurchaseController* c() { return toolkit::find<PurchaseController>(); }
    void open()
    {
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<PurchaseBinding, QWidget>("/purchase")}, QStringLiteral("/purchase"));
        c();
    }
    std::vector<Json> bodies() const { return requestBodies(server, purchaseListPath); }
    // One flat list in display order: a header is its day behind a "#", and the codes of its rows
    // follow, as in {"#2026-12-05", "PO2"}.
    QStringList shown() { return groupedCodes(c()); }

private slots:
    void initTestCase()
    {
        installEnglish();
        QVERIFY(server.start() > 0);
    }
    void init() { server.clearScripts(); }
    void cleanup()
    {
        QVERIFY(testsupport::waitForRequestsToEnd());
        world.reset();
    }

    void bodyCarriesStatusAndSearch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("statusJson");
        QTest::newRow("completed") << 3 << "[3]";
        QTest::newRow("pending") << 1 << "[1]";
        // The choice for all statuses goes out as an empty array, not as an array holding the
        // enum's own value.
        QTest::newRow("all") << int(InventoryStatusChoice::all) << "[]";
    }
    void bodyCarriesStatusAndSearch()
    {
        QFETCH(int, status);
        QFETCH(QString, statusJson);
        server.on("POST", purchaseListPath, [](const Request&) { return purchaseListAnswer(purchaseListPage(1)); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(bodies()[0].dump(), json(R"({"pageNum":1,"pageSize":50,"search":"","shopIds":[7],"status":[],"supplierIds":[],
                                               "setAreaId":3,"sysTenantId":11})").dump());
        // Setting the text is enough to send the second request. The spaces around it must be gone
        // by then: the last body has "PO1".
        c()->searchController.setText(QStringLiteral("  PO1 "));
        QTRY_COMPARE_WITH_TIMEOUT(bodies().size(), size_t(2), testsupport::waitMs(15000));
        QTRY_VERIFY(!c()->isLoading());
        // Empties the log of the two earlier bodies, so bodies()[0] below is the one the status
        // change sends. It must still carry the search text.
        server.clearRequests();
        c()->onStatusFilterChanged(status);
        QTRY_COMPARE(bodies().size(), size_t(1));
        const std::string expected = R"({"pageNum":1,"pageSize":50,"search":"PO1","shopIds":[7],"status":)" + statusJson.toStdString()
            + R"(,"supplierIds":[],"setAreaId":3,"sysTenantId":11})";
        QCOMPARE(bodies()[0].dump(), json(expected.c_str()).dump());
    }

    // Page 1 is full with 50 rows, so loadMore() goes on to page 2, whose two rows fall short and
    // turn hasMore() false. The groups are worked out over both pages: PO60 of day 9 goes in front
    // of everything, and PO61 joins PO2 under the day 5 header that is already there.
    void daysNewestFirstAcrossPages()
    {
        // Page 1: days 3, 5, none, 3 (50 rows in all); page 2: day 9 and day 5.
        server.on("POST", purchaseListPath, [](const Request& r) {
            if (r.json()["pageNum"] == 2)
                return purchaseListAnswer(Json::array({order(60, 9), order(61, 5)}));
            Json list = Json::array({order(1, 3), order(2, 5), order(3, 0), order(4, 3)});
            for (long long id = 5; id <= 50; ++id)
                list.push_back(order(id, 1));
            return purchaseListAnswer(list);
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QStringList first = shown().mid(0, 6);
        QCOMPARE(first, (QStringList {"#2026-12-05", "PO2", "#2026-12-03", "PO1", "PO4", "#2026-12-01"}));
        // PO3 has no date and comes after the 46 rows of day 1. It stays last once page 2 is in,
        // so a missing time counts as older than the real ones.
        QCOMPARE(shown().mid(shown().size() - 2), (QStringList {"#—", "PO3"}));
        c()->loadMore();
        QTRY_VERIFY(!c()->isLoadingMore());
        QCOMPARE(shown().mid(0, 7), (QStringList {"#2026-12-09", "PO60", "#2026-12-05", "PO2", "PO61", "#2026-12-03", "PO1"}));
        QCOMPARE(shown().last(), QStringLiteral("PO3"));
        QVERIFY(!c()->hasMore());
    }

    // A group is one purchase time, not one day: two times of one day make two groups, each under
    // that day's header (the text the list draws), the later time first; rows of one time keep the
    // service's order.
    void groupsByPurchaseTimeValue()
    {
        const long long midnight = dayOf(3);
        const long long morning = midnight + 10 * 3600;
        server.on("POST", purchaseListPath, [midnight, morning](const Request&) {
            Json list = Json::array({order(1, 3), order(2, 3), order(3, 3), order(4, 2)});
            list[0]["fackTime"] = midnight;
            list[1]["fackTime"] = morning;
            list[2]["fackTime"] = midnight;
            return purchaseListAnswer(list);
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(shown(), (QStringList {"#2026-12-03", "PO2", "#2026-12-03", "PO1", "PO3", "#2026-12-02", "PO4"}));
    }

    // With three pages loaded and the fourth in flight, a closed detail asks for the three again
    // in one request; the fourth page's answer is dropped.
    void closedDetailReloadsLoadedPages()
    {
        // The page size tells the two kinds of request apart. The reload asks for 3 × 50 = 150
        // rows and gets codes from PO1000 on, while page 2 of 50 starts at PO200, so PO1000 at the
        // top can only come from the reload.
        server.on("POST", purchaseListPath, [](const Request& r) {
            const Json body = r.json();
            const int pageNum = body["pageNum"].get<int>();
            const int size = body["pageSize"].get<int>();
            if (size == 150)
                return purchaseListAnswer(purchaseListPage(150, 1000, 4));
            return purchaseListAnswer(purchaseListPage(50, pageNum * 100, 3));
        });
        // Page 4 answers only after the reload of every page loaded so far.
        server.hold(purchaseListPath, [](const Request& r) { return r.json()["pageNum"] == 4 && r.json()["pageSize"] == 50; });
        open();
        QTRY_VERIFY(!c()->isLoading());
        c()->loadMore();
        QTRY_VERIFY(!c()->isLoadingMore());
        c()->loadMore();
        QTRY_VERIFY(!c()->isLoadingMore());
        QCOMPARE(c()->pageNum(), 3);
        c()->loadMore();
        QVERIFY(c()->isLoadingMore());
        server.clearRequests();
        c()->afterDetail();
        QTRY_COMPARE(bodies().size(), size_t(1));
        QCOMPARE(bodies()[0]["pageNum"], Json(1));
        QCOMPARE(bodies()[0]["pageSize"], Json(150));
        QTRY_COMPARE(shown().value(1), QStringLiteral("PO1000"));  // the reload has been answered, page 4 not yet
        server.release(purchaseListPath);
        QVERIFY(waitUntilQuiet());  // page 4 has answered after it
        // 150 rows and not 200: the 50 rows of page 4 came in after the reload and were not added.
        // pageNum() stays at 3, which is why the next loadMore() asks for page 4 and leaves no
        // gap.
        QCOMPARE(c()->rowCount(), 150);
        QCOMPARE(shown()[1], QStringLiteral("PO1000"));
        QCOMPARE(c()->pageNum(), 3);
        QVERIFY(c()->hasMore());
        // The next scroll asks for page 4 again.
        server.clearRequests();
        c()->loadMore();
        QTRY_COMPARE(bodies().size(), size_t(1));
        QCOMPARE(bodies()[0]["pageNum"], Json(4));
        QCOMPARE(bodies()[0]["pageSize"], Json(50));
    }

    void failedReloadOfLoadedPagesKeepsRows()
    {
        server.on("POST", purchaseListPath, [](const Request& r) {
            if (r.json()["pageSize"] != 50)
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "down"));
            return purchaseListAnswer(purchaseListPage(3));
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        world->overlay()->dismiss();
        server.clearRequests();
        c()->afterDetail();
        QTRY_COMPARE(bodies().size(), size_t(1));
        QCOMPARE(bodies()[0]["pageSize"], Json(50));
        QVERIFY(waitUntilQuiet());  // the answer and what it sets off have run
        QCOMPARE(c()->rowCount(), 3);
        QVERIFY(!c()->loadFailed());
        QCOMPARE(world->toast(), QString());
    }

    void integralAmountIsAcceptedWrongKindsFail_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("fails");
        QTest::newRow("integral amount") << R"({"id":1,"code":"PO1","fackTime":1,"totalAmount":12})" << false;
        QTest::newRow("status as text") << R"({"id":1,"code":"PO1","fackTime":1,"status":"3"})" << true;
        QTest::newRow("fackTime with a point") << R"({"id":1,"code":"PO1","fackTime":1.5})" << true;
        QTest::newRow("code as number") << R"({"id":1,"code":5})" << true;
    }
    // One field of the wrong kind fails the whole answer, not just its row, so rowCount() is 0
    // then. A whole number such as 12 is still taken for the amount, while 1.5 is refused for
    // fackTime.
    void integralAmountIsAcceptedWrongKindsFail()
    {
        QFETCH(QString, row);
        QFETCH(bool, fails);
        const Json element = Json::parse(row.toStdString());
        server.on("POST", purchaseListPath, [element](const Request&) { return purchaseListAnswer(Json::array({element})); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(c()->loadFailed(), fails);
        QCOMPARE(c()->rowCount(), fails ? 0 : 1);
    }
};

// The Q_OBJECT class sits in a .cpp, so its .moc has to be included below; without it the class
// has no meta-object code and does not link.
QTEST_MAIN(TestPurchaseList)
#include "tst_purchase_list.moc"
