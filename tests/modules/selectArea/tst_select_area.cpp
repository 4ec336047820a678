/*
 * Opens the "/select-area" route against a scripted back office and checks which row is marked,
 * what a tap hands back and where the keys go. init() scripts two areas and builds a new session;
 * openPicker then puts the picker on top of "/sale" and keeps its future in result. A case that
 * needs a different answer scripts it before openPicker, since the page asks for its list once
 * opened. Rows arrive later, so the cases that use them poll for their count first.
 */
#include "../loginPage/LoginTestSupport.h"
#include "toolkit/FocusChain.h"
#include "widget/PickerRow.h"

#include <QScrollArea>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;
using Json = nlohmann::ordered_json;

namespace {
const std::string kSelectAreaPath = "/m/zorvApp/employeeFlow/getSetArea";
}

class TestSelectArea : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;
    Future<QVariant> result;

    // The given id travels as setAreaId in the route's arguments: 9 marks Terrace, while -1 equals
    // no scripted id and marks nothing.
    void openPicker(long long current)
    {
        useWindow(*world, false);
        installRoutes();
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        result = nav.toNamed(QStringLiteral("/select-area"), QVariant::fromValue(Json {{"setAreaId", current}}));
    }
    // Searched afresh on each call, because the answer builds the rows after the page opens and
    // the current page changes once the picker closes.
    QList<PickerRow*> rows() { return Navigator::instance().currentPage()->findChildren<PickerRow*>(); }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
    }
    void init()
    {
        // One server serves the whole class, so old requests must go: requestsTo(...)[0] has to be
        // this case's own.
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", kSelectAreaPath, 200, "success",
                          Json::array({Json {{"id", 4}, {"name", "Bar"}}, Json {{"id", 9}, {"name", "Terrace"}, {"extra", true}}}));
        world = std::make_unique<SessionWorld>(server);
        SessionWorld::home()->setToken("T1");
        SessionWorld::home()->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17,"sysTenantId":5})"));
        // The session's duty area is 4 while the first case opens the picker with 9, so a picker
        // that marked by the session instead of its argument would fail there.
        SessionWorld::home()->setDutyAreaId(4);
    }
    void cleanup()
    {
        world->window.setLayoutDirection(Qt::LeftToRight);
        world.reset();
        // Widgets given to deleteLater die when this event is delivered; flushing it here keeps
        // them from reaching into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void marksAndReturnsTheChosenArea()
    {
        openPicker(9);
        QTRY_COMPARE(rows().size(), 2);
        QCOMPARE(server.requestsTo(kSelectAreaPath)[0].params.at("sysTenantId"), std::string("5"));
        QVERIFY(!rows()[0]->isMarked());
        QVERIFY(rows()[1]->isMarked());
        QTest::mouseClick(rows()[1], Qt::LeftButton);  // already marked: nothing
        QVERIFY(waitForRequestsToEnd());  // what the tap set off has run
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-area"));
        QTest::mouseClick(rows()[0], Qt::LeftButton);
        QVERIFY(waitFor(result));
        // Comparing the dumped text shows that the id is the sole key returned: neither the name
        // nor anything else from the list comes along.
        QCOMPARE(result.result().value<Json>().dump(), std::string(R"({"setAreaId":4})"));
        // The caller stores the duty area, not the picker.
        QCOMPARE(SessionWorld::pref("dutyAreaId"), QString());
    }

    void noneChosenMarksNothing()
    {
        openPicker(-1);
        QTRY_COMPARE(rows().size(), 2);
        QVERIFY(!rows()[0]->isMarked() && !rows()[1]->isMarked());
    }

    // Focus starts on row 1 of three, so 0 is a step back and 2 a step on. Left and Right swap
    // with the reading direction (Left goes to 2 in right to left); Up, Down, Home and End do not.
    void arrowsMoveAmongAreasWithoutChoosing_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        for (bool rtl : {false, true}) {
            const char* side = rtl ? "right to left" : "left to right";
            QTest::addRow("%s up", side) << rtl << int(Qt::Key_Up) << 0;
            QTest::addRow("%s down", side) << rtl << int(Qt::Key_Down) << 2;
            QTest::addRow("%s left", side) << rtl << int(Qt::Key_Left) << (rtl ? 2 : 0);
            QTest::addRow("%s right", side) << rtl << int(Qt::Key_Right) << (rtl ? 0 : 2);
            QTest::addRow("%s home", side) << rtl << int(Qt::Key_Home) << 0;
            QTest::addRow("%s end", side) << rtl << int(Qt::Key_End) << 2;
        }
    }
    void arrowsMoveAmongAreasWithoutChoosing()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, key);
        QFETCH(int, to);
        // Three areas instead of init()'s two, so that the marked middle row has a neighbour on
        // either side.
        server.onEnvelope("GET", kSelectAreaPath, 200, "success",
                          Json::array({Json {{"id", 4}, {"name", "Bar"}}, Json {{"id", 9}, {"name", "Terrace"}}, Json {{"id", 12}, {"name", "Hall"}}}));
        world->window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        openPicker(9);
        QTRY_COMPARE(rows().size(), 3);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        // Tab lands on the marked area.
        QWidget* before = toolkit::firstTabStop(Navigator::instance().currentPage());
        QVERIFY(before);
        before->setFocus(Qt::TabFocusReason);
        // At most ten Tabs: if no row can be reached, the comparison below fails instead of the
        // loop running on.
        for (int i = 0; i < 10 && !qobject_cast<PickerRow*>(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rows()[1]);
        QTest::keyClick(rows()[1], Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), rows()[to]);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-area"));
        // The focus has moved, yet the future is still open and row 1 still marked, so moving did
        // not choose.
        QVERIFY(!result.isReady());
        QVERIFY(rows()[1]->isMarked());
    }

    void endShowsTheLastAreaOfALongList()
    {
        Json areas = Json::array();
        for (int i = 1; i <= 40; ++i)
            areas.push_back(Json {{"id", i}, {"name", "Area " + std::to_string(i)}});
        server.onEnvelope("GET", kSelectAreaPath, 200, "success", areas);
        openPicker(-1);
        QTRY_COMPARE(rows().size(), 40);
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        auto* view = Navigator::instance().currentPage()->findChild<QScrollArea*>(QStringLiteral("areaList"))->viewport();
        // The row's whole rectangle is mapped into the viewport, so a row that is partly scrolled
        // out counts as out of sight.
        const auto inSight = [view](QWidget* row) {
            return row->isVisible() && view->rect().contains(QRect(row->mapTo(view, QPoint(0, 0)), row->size()));
        };
        // Proves that forty rows overflow the view; without it the check after End could pass with
        // no scrolling at all.
        QVERIFY(!inSight(rows().last()));
        rows().first()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(rows().first(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), rows().last());
        QTRY_VERIFY(inSight(rows().last()));
        QTest::keyClick(rows().last(), Qt::Key_Home);
        QTRY_VERIFY(inSight(rows().first()));
        QVERIFY(!result.isReady());
    }

    void failedListLeavesTheScreenBlank()
    {
        server.onEnvelope("GET", kSelectAreaPath, 500, "x");
        openPicker(4);
        // Wait first for the request to be sent, then for it to end. Checked earlier, an empty
        // page might mean only that the answer had not come.
        QTRY_VERIFY(!server.requestsTo(kSelectAreaPath).empty());
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(rows().isEmpty());
        QVERIFY(!Navigator::instance().currentPage()->findChild<QWidget*>(QStringLiteral("areaList")));
    }
};

QTEST_MAIN(TestSelectArea)
#include "tst_select_area.moc"
