/*
 * Tests the page that lists employees by role for a duty area, from settling the area to opening
 * an employee's shift history. A visit asks for the areas first, settles which one to use, and
 * then asks for the roles of that area; the scripted answers steer that sequence and the recorded
 * requests show it. init() scripts a standard role list, which a test may replace before calling
 * open(). The chosen area is checked in two places, in memory on ScreenWorld::home() and in the
 * stored preference, as the two can differ.
 */
#include "DemoFees.h"
#include "DutyTestWorld.h"
#include "modules/queryDutyPage/queryDuty/QueryDutyController.h"
#include "support/FocusMarks.h"
#include "toolkit/ListContainer.h"

#include <QAccessible>
#include <QtTest>

#include <atomic>

using namespace dutytest;
using namespace testsupport;
using toolkit::Navigator;

namespace {
const std::string kAreas = "/m/zorvApp/employeeFlow/getSetArea";
const std::string kRoles = "/m/zorvApp/employeeFlow/listRoleFlow";

// Three roles with one, two and no employees. The last entry has no userFlowList at all, so the
// tests also cover a heading with nothing under it.
Json roles()
{
    return Json::parse(R"([
        {"id":1,"name":"Manager","number":1,"userFlowList":[{"id":101,"name":"Mira Okafor","number":45}]},
        {"id":2,"name":"Cashier","number":2,"userFlowList":[{"id":102,"name":"Tomas Lind","number":23},{"id":103,"name":"Yuki Sato","number":8}]},
        {"id":3,"name":"Cleaner","number":0}])");
}
}  // namespace

class TestQueryDuty : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<DutyWorld> world;

    QueryDutyView* open()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/query-duty"));
        return qobject_cast<QueryDutyView*>(world->page());
    }
    QStringList rowTexts()
    {
        QStringList out;
        for (DutyRow* row : shown<DutyRow>(world->page()))
            out << row->title() + QLatin1Char('|') + row->trailing();
        return out;
    }
    QStringList headings()
    {
        QStringList out;
        for (QLabel* label : shown<QLabel>(world->page()))
            if (label->objectName() == QLatin1String("roleHeading"))
                out << label->text();
        return out;
    }

private slots:
    void initTestCase()
    {
        setUpCase();
        QVERIFY(server.start() > 0);
    }
    // The role script has to come after clearScripts(), which would remove it, and before the test
    // calls open(), which sends the requests. A test that scripts the same path again replaces
    // this answer.
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", kRoles, 200, "success", roles());
        world = std::make_unique<DutyWorld>(server);
    }
    // The page and its window go before the next init() runs. Left to the assignment there, the
    // new world would be built while the old one still existed.
    void cleanup() { world.reset(); }

    void firstVisitTakesTheFirstAreaChecksItAndListsItsRoles()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7,"name":"Bar"},{"id":9,"name":"Terrace"}])"));
        QueryDutyView* view = open();
        QVERIFY(view);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        // The value in memory is already set when the content shows, so it is compared at once;
        // the stored preference is polled, as it may follow later.
        QCOMPARE(ScreenWorld::home()->dutyAreaId, 7LL);
        QTRY_COMPARE(ScreenWorld::pref("dutyAreaId"), QStringLiteral("7"));
        // The first area is taken, then checked once more before the roles are asked for.
        QCOMPARE(server.requestsTo(kAreas).size(), size_t(2));
        QCOMPARE(server.requestsTo(kAreas)[0].params.at("sysTenantId"), std::string("5"));
        const auto asked = server.requestsTo(kRoles);
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].params.at("setAreaId"), std::string("7"));
        QCOMPARE(asked[0].params.at("sysTenantId"), std::string("5"));
        // Looking at the last request of all proves the order, which the separate counts for the
        // two paths cannot.
        const auto all = server.requests();
        QCOMPARE(all.back().path, kRoles);  // after both area requests

        QTRY_COMPARE(headings(), (QStringList {"Manager", "Cashier", "Cleaner"}));
        QCOMPARE(rowTexts(), (QStringList {"Mira Okafor|45", "Tomas Lind|23", "Yuki Sato|8"}));
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->isVisible())
                QVERIFY2(fits(label), qPrintable(label->text()));
        world->screenshot(QStringLiteral("query-duty"));
    }

    // No roles in the area: the body under the title bar stays blank, with no picture; a list
    // with roles draws its rows in the same place.
    void emptyRoleListShowsAnEmptyBody()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7,"name":"Bar"}])"));
        server.onEnvelope("GET", kRoles, 200, "success", Json::array());
        QueryDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(listShowsBlank(view));
        world->screenshot(QStringLiteral("query-duty-no-roles"));

        // The second visit is the counter-check: it shows that the list does draw when there are
        // roles, so the blank result above does not come from a list that paints nothing in any
        // case.
        server.onEnvelope("GET", kRoles, 200, "success", roles());
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        view = open();
        QTRY_COMPARE(headings(), (QStringList {"Manager", "Cashier", "Cleaner"}));
        QVERIFY(!drawsNothing(view->findChild<toolkit::ListContainer*>()));
    }

    // The role headings and the bands between the roles are no stops: Tab, Home and End, Down
    // and Up go from employee to employee (End stops on the last employee, under whose role no
    // more follow), and Return opens the one marked. A screen reader reads the headings as
    // headings, in their place among the employees, and never hears a band.
    void keysGoFromEmployeeToEmployee()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7,"name":"Bar"}])"));
        server.onEnvelope("GET", "/m/zorvApp/employeeFlow/history", 200, "success", Json::parse(R"({"total":0,"list":[]})"));
        QueryDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QTRY_COMPARE(headings(), (QStringList {"Manager", "Cashier", "Cleaner"}));
        auto* list = view->findChild<toolkit::ListContainer*>();
        QVERIFY(list);
        QCOMPARE(list->rowCount(), 9);  // three headings, three employees, three bands
        world->screens.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->screens.window));
        // Focus is parked on the area icon first, so the image `before` shows the rows without a
        // ring and the Tab presses start outside the list.
        view->findChild<QWidget*>(QStringLiteral("areaIcon"))->setFocus(Qt::TabFocusReason);
        const QRect rows = placeInWindow(list->viewport());
        const QImage before = world->screens.window.grab(rows).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(tabUntil(&world->screens.window, [list](QWidget* w) { return w == list; }));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        const auto marked = [node] {
            QAccessibleInterface* row = node->focusChild();
            return row && row->role() == QAccessible::ListItem && row->state().focused ? row->text(QAccessible::Name)
                                                                                      : QStringLiteral("<none>");
        };
        // Tab lands on the first employee, not on the heading above it.
        QCOMPARE(marked(), QStringLiteral("Mira Okafor, 45"));  // the employee and the figure shown, as two parts
        // The ring is drawn around that employee's row, not around the heading above it.
        const QImage after = world->screens.window.grab(rows).toImage().convertToFormat(QImage::Format_RGB32);
        // The bounding box of the changed pixels is taken as the ring. Image pixels are used as
        // window coordinates, which holds at a device pixel ratio of 1; the translation then moves
        // the box from the grabbed part to its place in the window.
        QRect ring;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    ring |= QRect(x, y, 1, 1);
        ring.translate(rows.topLeft());
        // Accessible rectangles are in screen coordinates, so the window's origin is subtracted
        // before the comparison with the ring. Checking two opposite corners, with 4 pixels
        // allowed at each, fixes both the place and the size.
        const QRect row = node->focusChild()->rect().translated(-world->screens.window.mapToGlobal(QPoint(0, 0)));
        QVERIFY2(ring.isValid() && (ring.topLeft() - row.topLeft()).manhattanLength() <= 4
                     && (ring.bottomRight() - row.bottomRight()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("ring %1,%2 %3x%4, row %5,%6 %7x%8")
                                .arg(ring.x()).arg(ring.y()).arg(ring.width()).arg(ring.height())
                                .arg(row.x()).arg(row.y()).arg(row.width()).arg(row.height())));

        QStringList down;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
            down << marked();
        }
        QCOMPARE(down, (QStringList {"Tomas Lind, 23", "Yuki Sato, 8", "Yuki Sato, 8"}));  // Down on the last stays there
        QStringList up;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(list, Qt::Key_Up);
            up << marked();
        }
        QCOMPARE(up, (QStringList {"Tomas Lind, 23", "Mira Okafor, 45", "Mira Okafor, 45"}));  // Up on the first stays there
        // The last rows of the list are the heading and the band of Cleaner, so End has to stop
        // short of the list's real end.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(marked(), QStringLiteral("Yuki Sato, 8"));
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(marked(), QStringLiteral("Mira Okafor, 45"));

        // The tree in the screen's order: each role's heading over its employees, no band.
        QStringList tree;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->role() == QAccessible::ScrollBar || !child->object() || !qobject_cast<QWidget*>(child->object())->isVisible())
                continue;
            if (child->role() == QAccessible::Heading)
                QVERIFY2(!child->state().focusable && !child->state().selectable, qPrintable(child->text(QAccessible::Name)));
            // Whatever is no heading is written as "row", so a band that appeared in the tree
            // would add an entry and fail the comparison.
            tree << QStringLiteral("%1 %2").arg(child->role() == QAccessible::Heading ? QStringLiteral("heading") : QStringLiteral("row"),
                                              child->text(QAccessible::Name));
        }
        QCOMPARE(tree, (QStringList {"heading Manager", "row Mira Okafor, 45", "heading Cashier", "row Tomas Lind, 23",
                                     "row Yuki Sato, 8", "heading Cleaner"}));

        // Home left the mark on the first employee, so one Down reaches Tomas Lind and Return must
        // pass on his id, 102. The arguments are compared as dumped text, which also fixes the ids
        // as numbers, not strings.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/staff-duty"));
        QCOMPARE(Navigator::instance().arguments().value<Json>().dump(),
                 std::string(R"({"setAreaId":7,"staffName":"Tomas Lind","userId":102})"));
    }

    // An area in memory is kept if the list still holds it; otherwise the first listed one
    // replaces it, or -1 when there is none. With 4 in memory and 7 and 9 listed, 7 is taken and
    // stored. In the first row nothing changes and the preference stays empty, as setDutyAreaId()
    // sets the value in memory without storing it.
    void areaCheck_data()
    {
        QTest::addColumn<long long>("stored");
        QTest::addColumn<QByteArray>("areas");
        QTest::addColumn<long long>("expected");
        QTest::addColumn<QString>("preference");
        QTest::newRow("kept area still listed") << 9LL << QByteArray(R"([{"id":7},{"id":9}])") << 9LL << QString();
        QTest::newRow("kept area gone") << 4LL << QByteArray(R"([{"id":7},{"id":9}])") << 7LL << QStringLiteral("7");
        QTest::newRow("no areas left") << 4LL << QByteArray("[]") << -1LL << QStringLiteral("-1");
    }
    void areaCheck()
    {
        QFETCH(long long, stored);
        QFETCH(QByteArray, areas);
        QFETCH(long long, expected);
        QFETCH(QString, preference);
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(areas.toStdString()));
        ScreenWorld::home()->setDutyAreaId(stored);
        QueryDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QCOMPARE(ScreenWorld::home()->dutyAreaId, expected);
        QTRY_COMPARE(ScreenWorld::pref("dutyAreaId"), preference);
        // One area request is enough here, against two on a first visit, because there was an area
        // to check from the start. With no area left the roles are still asked for, with setAreaId
        // -1.
        QCOMPARE(server.requestsTo(kAreas).size(), size_t(1));
        QCOMPARE(server.requestsTo(kRoles)[0].params.at("setAreaId"), std::to_string(expected));
    }

    // Area 4 is not in the empty list, so the visit ends up without an area, yet the employees are
    // still listed. The tap is then answered with a message instead of the history, and the route
    // stays as it was.
    void withoutAreaAnEmployeeTapAsksForOne()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::array());
        ScreenWorld::home()->setDutyAreaId(4);
        QueryDutyView* view = open();
        QTRY_COMPARE(rowTexts().size(), 3);
        QCOMPARE(ScreenWorld::home()->dutyAreaId, -1LL);
        QTest::mouseClick(shown<DutyRow>(view)[0], Qt::LeftButton);
        QTRY_VERIFY(world->overlay()->isShowingToast());
        QCOMPARE(world->overlay()->text(), tr_(QStringLiteral("请选择值班区域")));
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/query-duty"));
    }

    void employeeTapOpensTheShiftHistory()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7}])"));
        server.onEnvelope("GET", "/m/zorvApp/employeeFlow/history", 200, "success", Json::parse(R"({"total":0,"list":[]})"));
        ScreenWorld::home()->setDutyAreaId(7);
        QueryDutyView* view = open();
        QTRY_COMPARE(rowTexts().size(), 3);
        QTest::mouseClick(shown<DutyRow>(view)[1], Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/staff-duty"));
        QCOMPARE(Navigator::instance().arguments().value<Json>().dump(),
                 std::string(R"({"setAreaId":7,"staffName":"Tomas Lind","userId":102})"));
    }

    // The first five rows fail on the areas and carry a role list that would load; the others fail
    // on the roles. Only the role request refused with a code shows a message. One bad entry, such
    // as a role number sent as text, fails the whole list instead of being skipped.
    void failures_data()
    {
        QTest::addColumn<long long>("stored");
        QTest::addColumn<int>("areasCode");
        QTest::addColumn<int>("rolesCode");
        QTest::addColumn<QByteArray>("rolesData");
        QTest::addColumn<bool>("toast");
        QTest::addColumn<QByteArray>("areasData");  // empty: none for a first area, else area 7
        QTest::newRow("no area, area list fails") << -1LL << 500 << 200 << QByteArray("[]") << false << QByteArray();
        QTest::newRow("no area, empty area list") << -1LL << 200 << 200 << QByteArray("[]") << false << QByteArray();
        QTest::newRow("no area, area data not a list") << -1LL << 200 << 200 << QByteArray("[]") << false << QByteArray(R"({"id":7})");
        QTest::newRow("kept area, area data not a list") << 7LL << 200 << 200 << QByteArray("[]") << false << QByteArray(R"({"id":9})");
        QTest::newRow("kept area, area data null") << 7LL << 200 << 200 << QByteArray("[]") << false << QByteArray("null");
        QTest::newRow("role list fails") << 7LL << 200 << 4711 << QByteArray("null") << true << QByteArray();
        QTest::newRow("role list not a list") << 7LL << 200 << 200 << QByteArray(R"({"id":1})") << false << QByteArray();
        QTest::newRow("role number not an integer") << 7LL << 200 << 200 << QByteArray(R"([{"id":1,"number":"two"}])") << false << QByteArray();
        QTest::newRow("role entry not a map") << 7LL << 200 << 200 << QByteArray(R"([3])") << false << QByteArray();
    }
    void failures()
    {
        QFETCH(long long, stored);
        QFETCH(int, areasCode);
        QFETCH(int, rolesCode);
        QFETCH(QByteArray, rolesData);
        QFETCH(bool, toast);
        QFETCH(QByteArray, areasData);
        // Explicit data wins. Otherwise a first visit with code 200 gets an empty list, and the
        // rest get area 7. So in the row with code 500 the data itself is good, and the code alone
        // makes the load fail.
        const Json areas = !areasData.isEmpty()                      ? Json::parse(areasData.toStdString())
                           : stored == -1 && areasCode == 200 ? Json::array()
                                                              : Json::parse(R"([{"id":7}])");
        server.onEnvelope("GET", kAreas, areasCode, "x", areas);
        server.onEnvelope("GET", kRoles, rolesCode, "Server busy", Json::parse(rolesData.toStdString()));
        ScreenWorld::home()->setDutyAreaId(stored);
        QueryDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Failed);
        QVERIFY(testsupport::waitForRequestsToEnd());  // what the failure set off has run
        // The duty area stays as it was, in memory and in the preferences.
        QCOMPARE(ScreenWorld::home()->dutyAreaId, stored);
        QCOMPARE(ScreenWorld::pref("dutyAreaId"), QString());
        // Area data of the wrong shape ends the load before the roles are asked for, even when an
        // area was kept from before.
        if (!areasData.isEmpty())
            QVERIFY(server.requestsTo(kRoles).empty());
        QCOMPARE(world->overlay()->isShowingToast(), toast);
        if (toast)
            QCOMPARE(world->overlay()->text(), QStringLiteral("Server busy ") + tr_(QStringLiteral("错误码")) + QStringLiteral(":4711"));

        // The retry icon loads again; a good answer then shows the roles.
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7}])"));
        server.onEnvelope("GET", kRoles, 200, "success", roles());
        auto* retry = view->findChild<LoadRetryIcon*>();
        QVERIFY(retry && retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        QTRY_COMPARE(rowTexts().size(), 3);
    }

    void pickedAreaIsKeptAndLoaded()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7,"name":"Bar"},{"id":9,"name":"Terrace"}])"));
        ScreenWorld::home()->setDutyAreaId(7);
        QueryDutyView* view = open();
        QTRY_COMPARE(gateOf(view), ListPageLoadGate::Showing::Content);
        server.clearRequests();
        auto* icon = view->findChild<QWidget*>(QStringLiteral("areaIcon"));
        QVERIFY(icon);
        QTest::mouseClick(icon, Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-area"));
        QCOMPARE(Navigator::instance().arguments().value<Json>().dump(), std::string(R"({"setAreaId":7})"));
        // Back without a choice changes nothing.
        Navigator::instance().back();
        QVERIFY(testsupport::waitForRequestsToEnd());  // a reload the return had started would have been sent by now
        QCOMPARE(ScreenWorld::home()->dutyAreaId, 7LL);
        QVERIFY(server.requestsTo(kRoles).empty());

        QTest::mouseClick(icon, Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-area"));
        // The picker's result travels back as the argument of back(). Area 9 differs from the
        // current 7, so the roles are loaded once for the new area, which is then kept in memory
        // and stored.
        Navigator::instance().back(QVariant::fromValue(Json {{"setAreaId", 9}}));
        QTRY_COMPARE(server.requestsTo(kRoles).size(), size_t(1));
        QCOMPARE(server.requestsTo(kRoles)[0].params.at("setAreaId"), std::string("9"));
        QCOMPARE(ScreenWorld::home()->dutyAreaId, 9LL);
        QTRY_COMPARE(ScreenWorld::pref("dutyAreaId"), QStringLiteral("9"));
    }

    void onlyTheNewestLoadFillsTheList()
    {
        server.onEnvelope("GET", kAreas, 200, "success", Json::parse(R"([{"id":7}])"));
        server.onEnvelope("GET", kRoles, 200, "success", Json::parse(R"([{"id":1,"name":"Old","userFlowList":[]}])"));
        // Counts the role requests so that only the first is held: the predicate sees 0 for it and
        // more for later ones. The counter is shared by pointer, so it lives as long as the
        // lambda, and is atomic in case the predicate runs on another thread.
        auto asked = std::make_shared<std::atomic<int>>(0);
        server.hold(kRoles, [asked](const FakeBackOffice::Request&) { return (*asked)++ == 0; });  // the first load waits
        ScreenWorld::home()->setDutyAreaId(7);
        QueryDutyView* view = open();
        // The first request must be held before the refresh sends its own; otherwise the refresh
        // could be the one that is counted first.
        QTRY_COMPARE(server.heldCount(kRoles), 1);
        server.onEnvelope("GET", kRoles, 200, "success", roles());
        view->list()->refresh();  // a pull while the first load waits
        QTRY_COMPARE(headings(), (QStringList {"Manager", "Cashier", "Cleaner"}));
        server.release(kRoles);  // the first load's answer comes last
        // Waiting here gives the late answer its chance to overwrite the list; without the wait
        // the comparison could pass too early.
        QVERIFY(testsupport::waitForRequestsToEnd());
        QCOMPARE(headings(), (QStringList {"Manager", "Cashier", "Cleaner"}));
    }

    // The demo service from the first visit down to one shift's statement.
    void demoFromRolesToAShift()
    {
        // The demo data has two roles, and its first area is 1. After the first click the page is
        // read through world->page(), since `view` refers only to the role page.
        DemoFees::install(server);
        QueryDutyView* view = open();
        QTRY_COMPARE(headings(), (QStringList {"Manager", "Cashier"}));
        QCOMPARE(ScreenWorld::home()->dutyAreaId, 1LL);
        QTest::mouseClick(shown<DutyRow>(view)[1], Qt::LeftButton);  // Tomas Lind, 23 shifts
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/staff-duty"));
        // The rows may arrive after the route has changed, so they are awaited before the first
        // one is clicked; index 0 needs a list that is not empty.
        QTRY_COMPARE(shown<DutyRow>(world->page()).isEmpty(), false);
        world->screenshot(QStringLiteral("staff-duty-demo"));
        QTest::mouseClick(shown<DutyRow>(world->page())[0], Qt::LeftButton);
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/duty-detail"));
        QTRY_COMPARE(gateOf(world->page()), ListPageLoadGate::Showing::Content);
        QTRY_VERIFY(world->page()->findChild<QLabel*>(QStringLiteral("dutyCashier")));
        QCOMPARE(world->page()->findChild<QLabel*>(QStringLiteral("dutyCashier"))->text(), tr_(QStringLiteral("操作人")) + QStringLiteral(":Tomas Lind"));
    }
};

// The test class is defined in this source file, so its moc output has to be included after it for
// the slots to be found.
QTEST_MAIN(TestQueryDuty)
#include "tst_query_duty.moc"
