/*
 * Drives the staff duty page through the navigator against a fake back office and checks its rows,
 * load state and requests. Each case scripts the answers for the history path first, because
 * opening the page sends the first request. It then acts on the view or its controller and
 * compares the list with the page numbers in the server's log. The server runs for the whole test
 * object, while the world around the page is built anew for each case, so scripts and log are
 * cleared in between.
 */
#include "DutyTestWorld.h"
#include "modules/queryDutyPage/staffDuty/StaffDutyController.h"
#include "toolkit/ListContainer.h"

#include <QtTest>

#include <set>

using namespace dutytest;
using namespace testsupport;
using toolkit::Navigator;

namespace {
const std::string kHistory = "/m/zorvApp/employeeFlow/history";

// Page `page` of `total` shifts: ids from page * 100 on, starts an hour apart.
Json staffDutyPage(int pageNum, long long total, int count = 20)
{
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        // With up to 100 rows a page the ids of two pages cannot collide: page 1 gives 100 to 119,
        // page 2 gives 200 to 219. A row's id therefore tells which page it came from.
        const long long id = pageNum * 100 + i;
        list.push_back(Json {{"id", id}, {"code", "S" + std::to_string(id)}, {"createTime", 1773532800 + id * 3600}, {"eTime", 1773536400 + id * 3600}});
    }
    // The total is passed through and not derived from the rows, so a page of 20 can announce 45
    // shifts.
    return Json {{"total", total}, {"list", list}};
}

// Keeps the log's order and its repeats, so a page that was asked twice shows up twice. A request
// without a pageNum makes at() throw.
std::vector<std::string> pagesAsked(const FakeBackOffice& server)
{
    std::vector<std::string> out;
    for (const auto& r : server.requestsTo(kHistory))
        out.push_back(r.params.at("pageNum"));
    return out;
}
}  // namespace

class TestStaffDuty : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<DutyWorld> world;

    // Clears the route stack down to the sale page before the duty page goes on top. The cast
    // gives null when another kind of page is showing. The area and user ids end up in the
    // request's query, the staff name in the label.
    StaffDutyView* open()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        Navigator::instance().toNamed(QStringLiteral("/staff-duty"),
                                      QVariant::fromValue(Json {{"setAreaId", 7}, {"staffName", "Tomas Lind"}, {"userId", 102}}));
        return qobject_cast<StaffDutyView*>(world->page());
    }
    static StaffDutyController* controller() { return toolkit::find<StaffDutyController>(); }

    // Answers each page by its number; pages listed in `failing` answer 500.
    void scriptPages(long long total, std::set<int> failing = {})
    {
        // The lambda runs long after this method has returned, so it holds copies of total and
        // failing. A later call of scriptPages replaces the script, which the retry cases rely on.
        server.on("GET", kHistory, [total, failing](const FakeBackOffice::Request& r) {
            const int pageNum = std::stoi(r.params.at("pageNum"));
            if (failing.count(pageNum))
                return FakeBackOffice::json(FakeBackOffice::envelope(4711, "Server busy"));
            // For a total of 45, page 1 has 45 left and gives 20 rows, page 2 has 25 left and
            // gives 20, page 3 gives 5. Page 4 would have -15 left, which the clamp turns into an
            // empty page.
            const long long left = total - (pageNum - 1) * 20;
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", staffDutyPage(pageNum, total, int(std::clamp(left, 0LL, 20LL)))));
        });
    }

private slots:
    void initTestCase()
    {
        setUpCase();
        QVERIFY(server.start() > 0);
    }
    // The log has to be empty before the world is built, since the cases compare exact lists of
    // requests.
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        world = std::make_unique<DutyWorld>(server);
    }
    void cleanup() { world.reset(); }

    void firstPageShowsNameRowsAndTimes()
    {
        // The three rows cover both times, no end time and no times at all; a missing time leaves
        // its side of the tilde blank. 1773532800 is midnight UTC on 2026-03-15, and the end lies
        // 28800 seconds later, at 08:00.
        server.onEnvelope("GET", kHistory, 200, "success", Json::parse(R"({"total":3,"list":[
            {"id":11,"code":"SH00011","createTime":1773532800,"eTime":1773561600},
            {"id":12,"code":"SH00012","createTime":1773446400},
            {"id":13,"code":"SH00013"}]})"));
        StaffDutyView* view = open();
        QVERIFY(view);
        QTRY_COMPARE(shown<DutyRow>(view).size(), 3);
        const auto asked = server.requestsTo(kHistory);
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].query, std::string("pageNum=1&pageSize=20&setAreaId=7&userId=102"));
        const auto rows = shown<DutyRow>(view);
        QCOMPARE(rows[0]->title(), QStringLiteral("SH00011"));
        QCOMPARE(rows[0]->subtitle(), QStringLiteral("2026-03-15 00:00:00 ~ 2026-03-15 08:00:00"));
        QCOMPARE(rows[1]->subtitle(), QStringLiteral("2026-03-14 00:00:00 ~ "));
        QCOMPARE(rows[2]->subtitle(), QStringLiteral(" ~ "));
        auto* name = view->findChild<QLabel*>(QStringLiteral("staffName"));
        QCOMPARE(name->text(), QStringLiteral("Tomas Lind"));
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(fits(label), qPrintable(label->text()));

        // The second row carries id 12, so the detail page must receive exactly that id, under the
        // key userDutyId and with nothing beside it.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/duty-detail"));
        QCOMPARE(Navigator::instance().arguments().value<Json>().dump(), std::string(R"({"userDutyId":12})"));
    }

    // An employee without shifts: the name over a blank list, no picture.
    void noShiftsShowTheNameOverABlankList()
    {
        server.onEnvelope("GET", kHistory, 200, "success", Json::parse(R"({"total":0,"list":[]})"));
        StaffDutyView* view = open();
        QVERIFY(view);
        // An empty list counts as loaded content, not as a failure.
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(view->findChild<QLabel*>(QStringLiteral("staffName"))->text(), QStringLiteral("Tomas Lind"));
        QVERIFY(listShowsBlank(view));
        world->screenshot(QStringLiteral("staff-duty-no-shifts"));
    }

    void pagesStopAtTheTotal_data()
    {
        QTest::addColumn<long long>("total");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("none") << 0LL << QStringList {"1"};
        // A total of exactly one full page must not lead to a request for an empty page 2. The 45
        // shifts below need 20 + 20 + 5 rows, hence three pages.
        QTest::newRow("one page") << 20LL << QStringList {"1"};
        QTest::newRow("45 shifts") << 45LL << QStringList {"1", "2", "3"};
    }
    void pagesStopAtTheTotal()
    {
        QFETCH(long long, total);
        QFETCH(QStringList, pages);
        scriptPages(total);
        StaffDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        // Four calls are more than any row needs (two at most), so the surplus ones must finish
        // without sending a request.
        for (int i = 0; i < 4; ++i)
            QVERIFY(waitFor(controller()->loadMore()));
        QStringList asked;
        for (const auto& p : pagesAsked(server))
            asked << QString::fromStdString(p);
        QCOMPARE(asked, pages);
        QCOMPARE(controller()->dutyList().size(), size_t(total));
    }

    void scrollingToTheEndLoadsTheNextPage()
    {
        scriptPages(45);
        StaffDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QTRY_VERIFY(!view->list()->isRefreshing());
        // Each pass scrolls to the last row known by then, which moves down as pages are added.
        // The limit of 30 ends the loop if scrolling asks for nothing.
        for (int i = 0; i < 30 && pagesAsked(server).size() < 3; ++i) {
            view->list()->scrollToRow(view->list()->rowCount() - 1);
            QVERIFY(testsupport::waitForRequestsToEnd());  // the page it asked for has come and been added
        }
        QCOMPARE(pagesAsked(server), (std::vector<std::string> {"1", "2", "3"}));
        QTRY_COMPARE(view->list()->rowCount(), 45);
    }

    void failedFurtherPageIsAskedAgain()
    {
        scriptPages(45, {2});
        StaffDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        // The future finishes even though the page fails; the failure shows in the toast and the
        // unchanged list.
        QVERIFY(waitFor(controller()->loadMore()));
        QTRY_VERIFY(world->overlay()->isShowingToast());
        QCOMPARE(world->overlay()->text(), QStringLiteral("Server busy ") + tr_(QStringLiteral("错误码")) + QStringLiteral(":4711"));
        QCOMPARE(gateOf(view), ListPageLoadGate::Showing::Content);  // a further page never fails the screen
        QCOMPARE(controller()->dutyList().size(), size_t(20));
        // The page number moves on only with a page that was added. Had it gone to 2 here, the
        // next loadMore() would ask for page 3 and leave a gap of 20 shifts.
        QCOMPARE(controller()->paging.pageNum(), 1);
        scriptPages(45);
        QVERIFY(waitFor(controller()->loadMore()));
        QCOMPARE(pagesAsked(server), (std::vector<std::string> {"1", "2", "2"}));
        QCOMPARE(controller()->dutyList().size(), size_t(40));
    }

    void latePageAfterAPullIsDropped()
    {
        scriptPages(45);
        StaffDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        server.on("GET", kHistory, [](const FakeBackOffice::Request& r) {
            const int pageNum = std::stoi(r.params.at("pageNum"));
            return FakeBackOffice::json(FakeBackOffice::envelope(200, "success", staffDutyPage(pageNum, 45)));
        });
        // Only page 2 is held back, so the refresh, which asks for page 1, can finish first.
        server.hold(kHistory, [](const FakeBackOffice::Request& r) { return r.params.at("pageNum") == "2"; });
        // Not waited for here: its answer is held until release(), so waiting now would block the
        // refresh that must overtake it.
        auto further = controller()->loadMore();
        QTRY_COMPARE(server.heldCount(kHistory), 1);  // page 2 is on its way
        QVERIFY(waitFor(controller()->pullToRefresh()));
        server.release(kHistory);  // page 2 answers after the refresh
        QVERIFY(waitFor(further));
        QVERIFY(testsupport::waitForRequestsToEnd());
        // Had the late page been added, the list would hold 40 rows and the page number would be
        // 2.
        QCOMPARE(controller()->dutyList().size(), size_t(20));
        QCOMPARE(controller()->dutyList()[0]["id"].get<long long>(), 100LL);
        QCOMPARE(controller()->paging.pageNum(), 1);
    }

    void failedFirstPageRetries_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("toast");
        // Only an error code brings a toast. The rows below answer 200 with data of the wrong
        // shape, which fails the screen silently.
        QTest::newRow("code 500") << 500 << QByteArray("null") << true;
        QTest::newRow("total missing") << 200 << QByteArray(R"({"list":[]})") << false;
        QTest::newRow("list not a list") << 200 << QByteArray(R"({"total":1,"list":{}})") << false;
        QTest::newRow("data a list") << 200 << QByteArray("[]") << false;
    }
    void failedFirstPageRetries()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, data);
        QFETCH(bool, toast);
        server.onEnvelope("GET", kHistory, code, "Server busy", Json::parse(data.toStdString()));
        StaffDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Failed);
        QVERIFY(testsupport::waitForRequestsToEnd());  // what the failure set off has run
        QCOMPARE(world->overlay()->isShowingToast(), toast);
        // The good answers must be in place before the click, because the retry sends its request
        // from there.
        scriptPages(3);
        QTest::mouseClick(view->findChild<LoadRetryIcon*>(), Qt::LeftButton);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QTRY_COMPARE(shown<DutyRow>(view).size(), 3);
    }
};

QTEST_MAIN(TestStaffDuty)
#include "tst_staff_duty.moc"
