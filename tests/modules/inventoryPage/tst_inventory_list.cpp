/*
 * Drives the goods receipt list's controller against a scripted local server and checks the
 * requests it sends and the rows it shows under their days. A case scripts its answers first and
 * then calls open(), because opening starts the first load. It then waits for loading to end and
 * compares the recorded bodies with the grouped codes. The server lives through all cases, while
 * each case gets its own world, which cleanup() drops once the requests have ended.
 */
#include "InventoryTestWorld.h"
#include "services/session/HomeController.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingBinding.h"
#include "modules/inventoryPage/warehousingPage/warehousing/WarehousingController.h"

#include <QDateTime>

using namespace inventorytest;
using namespace testsupport;

namespace {

// Local noon of a day in December 2026, as the service sends createTime.
long long noonOf(int day)
{
    // Without a zone QDateTime means local time, so the seconds turn back into the same local date
    // on a machine in any time zone.
    return QDateTime(QDate(2026, 12, day), QTime(12, 0)).toSecsSinceEpoch();
}

// For example, id 1 and day 5 give the code RK1 at noon on 5 December. The total has a fraction on
// purpose; integerTotalIsAccepted() covers a whole number.
Json inventoryListDoc(long long id, int day)
{
    return Json {{"id", id}, {"code", "RK" + std::to_string(id)}, {"createTime", noonOf(day)}, {"totalNum", 2.5}};
}

// Gives rows with consecutive ids, all on one day: page(3, 100) holds RK100, RK101 and RK102 on 3
// December.
Json page(int count, long long firstId = 1, int day = 3)
{
    // Made an array explicitly, so that a count of 0 gives an empty list and not null.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(inventoryListDoc(firstId + i, day));
    return list;
}

FakeBackOffice::Response inventoryListAnswer(const Json& list, int delayMs = 0)
{
    return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", Json {{"list", list}}), delayMs);
}

const std::string inventoryListPath = "/m/app/stockChange/list";

}  // namespace

class TestInventoryList : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // Declared after the server, so it is destroyed before the server its pages talk to.
    std::unique_ptr<InventoryWorld> world;

    // Looked up on each call and not kept, because every case has a new world and with it a new
    // controller.
    WarehousingController* c() { return toolkit::find<WarehousingController>(); }
    void open()
    {
        // The new world is built before the assignment would free an old one, so cleanup() must
        // already have reset the pointer.
        world = std::make_unique<InventoryWorld>(
            server, std::vector<toolkit::RouteEntry> {routePage<WarehousingBinding, QWidget>("/warehousing")},
            QStringLiteral("/warehousing"));
        c();  // the page is a plain widget here: the controller starts when first asked for
    }
    std::vector<Json> bodies() const { return requestBodies(server, inventoryListPath); }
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
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        world.reset();
    }

    void firstPageBody()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request&) { return inventoryListAnswer(page(2)); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(bodies().size(), size_t(1));
        // Compared as text, so an extra member or a number sent as a string fails too.
        QCOMPARE(bodies()[0].dump(),
                 json(R"({"pageNum":1,"pageSize":50,"search":"","shopIds":[7],"setAreaId":3,"sysTenantId":11,"type":1})").dump());
        // An entry with # is a day's heading. Both rows are of 3 December and share one.
        QCOMPARE(shown(), (QStringList {"#2026-12-03", "RK1", "RK2"}));
    }

    void searchWaitsForAPause()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request&) { return inventoryListAnswer(page(1)); });
        open();
        QTRY_VERIFY(!c()->isLoading());
        // Forgets the first load's request, so that the counts below are of searches alone.
        server.clearRequests();
        // The quiet time is measured on this clock, so the case moves it by hand and does not
        // depend on how fast the machine runs.
        DebounceClock clock;
        c()->searchController.setText(QStringLiteral(" A"));
        clock.now += 150;  // the user's pause between two keys, shorter than the quiet time
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(bodies().empty());
        // The second edit comes before the first one's quiet time is over and replaces it. The
        // blanks at both ends are trimmed: " AB " is sent as "AB".
        c()->searchController.setText(QStringLiteral(" AB "));
        clock.now += 1000;
        QTRY_VERIFY_WITH_TIMEOUT(!bodies().empty(), testsupport::waitMs(20000));
        QVERIFY(waitUntilQuiet());  // the two edits sent one search
        QCOMPARE(bodies().size(), size_t(1));
        QCOMPARE(bodies()[0]["search"], Json("AB"));
        QCOMPARE(bodies()[0]["pageNum"], Json(1));
    }

    void daysInArrivalOrder()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request&) {
            // The days arrive as 5, 4, 5. The third row joins the group the first one opened, so
            // two groups result and RK3 stands before RK2.
            return inventoryListAnswer(Json::array({inventoryListDoc(1, 5), inventoryListDoc(2, 4), inventoryListDoc(3, 5)}));
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QCOMPARE(shown(), (QStringList {"#2026-12-05", "RK1", "RK3", "#2026-12-04", "RK2"}));
        QCOMPARE(int(c()->groups().groups().size()), 2);
        // 5 December 2026 is a Saturday, and the heading ends with that weekday in the display
        // language.
        QVERIFY(c()->groups().groups()[0].day.endsWith(T("周六")));
    }

    void nextPages_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("pagesAsked");
        // A page holds 50 rows. A full one may have more behind it, while 49 already show the end
        // of the list.
        QTest::newRow("a full page asks for page 2 once") << 50 << 2;
        QTest::newRow("49 rows ask for nothing more") << 49 << 1;
    }
    void nextPages()
    {
        QFETCH(int, firstPage);
        server.on("POST", inventoryListPath, [firstPage](const FakeBackOffice::Request& r) {
            const int pageNum = r.json()["pageNum"].get<int>();
            // Page 2 is empty, which ends the list after a full first page.
            return inventoryListAnswer(pageNum == 1 ? page(firstPage) : Json::array());
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        // After 50 rows only the first of the three calls sends a request; after 49 none does. A
        // call with nothing to ask for still has to finish.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(waitFor(c()->loadMore()));
        }
        QTEST(int(bodies().size()), "pagesAsked");
        QVERIFY(!c()->hasMore());
        QCOMPARE(c()->rowCount(), firstPage);
        if (bodies().size() == 2)
            QCOMPARE(bodies()[1]["pageNum"], Json(2));
    }

    void aDayAcrossPagesStaysOneGroup()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request& r) {
            const int pageNum = r.json()["pageNum"].get<int>();
            // Page 1 holds ids 1 to 50 of 6 December; page 2 adds one more row of that day and one
            // of the 2nd.
            return inventoryListAnswer(pageNum == 1 ? page(50, 1, 6) : Json::array({inventoryListDoc(100, 6), inventoryListDoc(101, 2)}));
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(waitFor(c()->loadMore()));
        QCOMPARE(int(c()->groups().groups().size()), 2);
        // The heading is entry 0 and RK1 to RK50 are entries 1 to 50, so RK100 follows directly at
        // 51.
        QCOMPARE(shown().indexOf("RK100"), 51);
    }

    void failedNextPageAsksForTheSamePage()
    {
        int answered = 0;
        server.on("POST", inventoryListPath, [&answered](const FakeBackOffice::Request& r) {
            const int pageNum = r.json()["pageNum"].get<int>();
            // The counter moves only for page 2, so its first request fails and the next one gets
            // rows.
            if (pageNum == 2 && answered++ == 0)
                return FakeBackOffice::json(FakeBackOffice::envelope(500, "busy"));
            return inventoryListAnswer(pageNum == 1 ? page(50) : page(3, 100));
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(waitFor(c()->loadMore()));
        // The page number advances only when a page has arrived, which is what makes the next call
        // ask for page 2 again.
        QCOMPARE(c()->pageNum(), 1);
        QVERIFY(!c()->isLoadingMore());
        // A failed further page does not mark the list as failed; the 50 rows already loaded stay
        // usable.
        QVERIFY(!c()->loadFailed());
        QVERIFY(waitFor(c()->loadMore()));
        QCOMPARE(c()->pageNum(), 2);
        // The requests are page 1, the failed page 2, and page 2 again; the rows then add up to 50
        // + 3 = 53.
        QCOMPARE(bodies()[2]["pageNum"], Json(2));
        QCOMPARE(size_t(c()->rowCount()), size_t(53));
    }

    void searchDuringALoadLeavesNoFailure()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request& r) {
            const bool searching = !r.json()["search"].get<std::string>().empty();
            return inventoryListAnswer(searching ? page(1, 9) : page(2));
        });
        // Holds back only requests with an empty search text, so the search can overtake the first
        // load.
        server.hold(inventoryListPath, [](const FakeBackOffice::Request& r) { return r.json()["search"].get<std::string>().empty(); });
        open();
        QTRY_COMPARE(server.heldCount(inventoryListPath), 1);  // the first load is under way
        c()->searchController.setText(QStringLiteral("R"));
        QTRY_VERIFY_WITH_TIMEOUT(bodies().size() == 2, testsupport::waitMs(20000));
        QTRY_VERIFY(!c()->isLoading());
        server.release(inventoryListPath);  // the first answer comes last
        QVERIFY(waitUntilQuiet());  // it has come, and a retry would have followed it
        QVERIFY(!c()->loadFailed());
        QCOMPARE(bodies().size(), size_t(2));
        // Had the late answer been taken, RK1 and RK2 would show here.
        QCOMPARE(shown(), (QStringList {"#2026-12-03", "RK9"}));
    }

    void lateAnswerOfAnotherShopIsDropped()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request& r) {
            const bool firstShop = r.json()["shopIds"][0] == 7;
            // The first shop's answer takes 600 ms and the other shop's none, so they come back in
            // the reverse order of asking.
            return inventoryListAnswer(firstShop ? page(2) : page(1, 40), firstShop ? 600 : 0);
        });
        open();
        QTRY_COMPARE(bodies().size(), size_t(1));  // the first shop's load is under way
        const Json other = json(R"({"setAreaId":4,"setAreaName":"South","shopId":8,"shopName":"Quay"})");
        c()->applyShop(other);
        // The choice is also stored as the session's sale shop, at once and without waiting for
        // the new rows.
        QCOMPARE(ScreenWorld::home()->saleShop["shopId"], Json(8));
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(testsupport::waitForRequestsToEnd());  // the first shop's late answer has come too
        QCOMPARE(shown(), (QStringList {"#2026-12-03", "RK40"}));
        QCOMPARE(bodies().back()["setAreaId"], Json(4));
    }

    void failedFirstPageRetriesWhileCurrent()
    {
        server.onEnvelope("POST", inventoryListPath, 500, "busy");
        open();
        QTRY_VERIFY(c()->loadFailed());
        QTRY_VERIFY_WITH_TIMEOUT(bodies().size() >= 2, testsupport::waitMs(15000));  // retried after the pause
        // Covers the list with another page; a failed first load is retried only while the list is
        // in front.
        toolkit::Navigator::instance().toNamed(QStringLiteral("/setting"));
        QVERIFY(waitForRequestsToEnd());  // the retry under way when the list was covered has come back
        // Counted only after the running retry has ended, or that request could be taken for a new
        // one.
        const size_t asked = bodies().size();
        QVERIFY(waitUntilQuiet());  // the retry it scheduled comes due under the cover and asks nothing
        QCOMPARE(bodies().size(), asked);
    }

    void unreadableRowFailsWithoutRetry_data()
    {
        QTest::addColumn<QString>("row");
        // Each row breaks one rule of the reader: createTime is required, id and totalNum must be
        // numbers, and changeDetails must be a list.
        QTest::newRow("no createTime") << R"({"id":1,"code":"RK1"})";
        QTest::newRow("id as text") << R"({"id":"1","code":"RK1","createTime":1765000000})";
        QTest::newRow("totalNum as text") << R"({"id":1,"createTime":1765000000,"totalNum":"2"})";
        QTest::newRow("lines not a list") << R"({"id":1,"createTime":1765000000,"changeDetails":{}})";
    }
    void unreadableRowFailsWithoutRetry()
    {
        QFETCH(QString, row);
        const Json list = Json::array({Json::parse(row.toStdString())});
        server.on("POST", inventoryListPath, [list](const FakeBackOffice::Request&) { return inventoryListAnswer(list); });
        open();
        // The service answers with success here and the failure comes from reading the row, so
        // unlike a service error it is not retried.
        QTRY_VERIFY(c()->loadFailed());
        QVERIFY(waitUntilQuiet());  // a retry would have been scheduled and sent by now
        QCOMPARE(bodies().size(), size_t(1));
    }

    void integerTotalIsAccepted()
    {
        server.on("POST", inventoryListPath, [](const FakeBackOffice::Request&) {
            // The total is 12 without a fraction, a JSON integer where the other rows send 2.5.
            // Both have to be read, while the text "2" is refused above.
            return inventoryListAnswer(Json::array({Json {{"id", 1}, {"code", "RK1"}, {"createTime", noonOf(3)}, {"totalNum", 12}}}));
        });
        open();
        QTRY_VERIFY(!c()->isLoading());
        QVERIFY(!c()->loadFailed());
        QCOMPARE(size_t(c()->rowCount()), size_t(1));
    }
};

QTEST_MAIN(TestInventoryList)
#include "tst_inventory_list.moc"
