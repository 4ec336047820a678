/*
 * Opens the "/select-shop" route against a scripted back office and checks marking, choosing, the
 * Tab and arrow keys, and what a screen reader is told. init() scripts the shop list and signs in
 * user 17 of tenant 5; openPicker pushes the picker over "/sale" and keeps its future in result.
 * Rows are found by index in the current page, so a case waits until the row it needs exists. A
 * choice is followed through the returned value, the session's saleShop and the two stored
 * preferences.
 */
#include "../loginPage/LoginTestSupport.h"
#include "support/FocusMarks.h"
#include "toolkit/FocusChain.h"
#include "widget/PickerRow.h"

#include <QAccessible>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;
using Json = nlohmann::ordered_json;

namespace {

const std::string kShops = "/m/zorvApp/sale/getSetAreaShop";

// Gives four rows, in this order: 0 Harbour Street (area 1), 1 Market Hall, 2 Harbour Street (area
// 2), 3 Old Mill. Shop 11 stands under two areas, so a shop id alone does not name a row, and the
// third area has no shop and adds no row. The indexes used in the cases rest on this order.
Json selectShopAreas()
{
    auto shop = [](int id, const char* name) { return Json {{"shopId", id}, {"shopName", name}}; };
    return Json::array({
        Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"zorvShopList", Json::array({shop(11, "Harbour Street"), shop(12, "Market Hall")})}},
        Json {{"setAreaId", 2}, {"setAreaName", "Riverside"}, {"zorvShopList", Json::array({shop(11, "Harbour Street"), shop(21, "Old Mill")})}},
        Json {{"setAreaId", 3}, {"setAreaName", "Empty quarter"}, {"zorvShopList", Json::array()}},
    });
}

// Accessible names in the order the page holds the rows. Both copies of shop 11 give the same
// name, so callers check an index as well where the copy matters.
QStringList rows(bool markedOnly)
{
    QStringList out;
    for (auto* row : Navigator::instance().currentPage()->findChildren<PickerRow*>()) {
        if (!markedOnly || row->isMarked())
            out << row->accessibleName();
    }
    return out;
}

}  // namespace

class TestSelectShop : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();
    std::unique_ptr<SessionWorld> world;
    Future<QVariant> result;

    // The current shop goes in under "shop"; an empty object means that none has been chosen yet.
    void openPicker(const Json& shop)
    {
        useWindow(*world, false);
        installRoutes();
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/sale"));
        result = nav.toNamed(QStringLiteral("/select-shop"), QVariant::fromValue(Json {{"shop", shop}, {"type", "sale"}}));
    }
    // Null while the page has too few rows, which lets QTRY_VERIFY(rowAt(3)) serve as the wait for
    // the full list.
    PickerRow* rowAt(int index)
    {
        const auto list = Navigator::instance().currentPage()->findChildren<PickerRow*>();
        return index < list.size() ? list.at(index) : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        // Scripted before any page opens; the failure case replaces it with its own answer before
        // it calls openPicker.
        server.onEnvelope("GET", kShops, 200, "success", selectShopAreas());
        world = std::make_unique<SessionWorld>(server);
        auto* home = SessionWorld::home();
        home->setToken("T1");
        home->userDetail = UserDetail::fromJson(Json::parse(R"({"id":17,"sysTenantId":5,"menuDtoList":[{"id":144}]})"));
    }
    void cleanup()
    {
        world.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A row is marked when both ids match. Area 2 with shop 11 marks one row, not two, and the
    // name "x" shows that names play no part. Shop 21 belongs to area 2, so asking for it under
    // area 1 marks nothing, and the text "1" does not equal the number 1.
    void marksOnlyTheCurrentShopUnderItsArea_data()
    {
        QTest::addColumn<Json>("shop");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("none chosen yet") << Json::object() << QStringList();
        QTest::newRow("listed under two areas") << Json {{"setAreaId", 2}, {"setAreaName", "Riverside"}, {"shopId", 11}, {"shopName", "x"}}
                                                << QStringList({"Harbour Street"});
        QTest::newRow("shop not in its area") << Json {{"setAreaId", 1}, {"shopId", 21}} << QStringList();
        QTest::newRow("id as text matches nothing") << Json {{"setAreaId", "1"}, {"shopId", 11}} << QStringList();
    }
    void marksOnlyTheCurrentShopUnderItsArea()
    {
        QFETCH(Json, shop);
        QFETCH(QStringList, marked);
        openPicker(shop);
        QTRY_COMPARE(rows(false).size(), 4);
        QCOMPARE(rows(true), marked);
        if (!marked.isEmpty())
            QVERIFY(rowAt(2)->isMarked());  // the second area's copy, not the first
        // A screen reader hears every shop as a choice and the current one as the checked one.
        QStringList checked;
        for (int i = 0; i < 4; ++i) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rowAt(i));
            QCOMPARE(node->role(), QAccessible::RadioButton);
            QVERIFY(node->state().checkable);
            if (node->state().checked)
                checked << node->text(QAccessible::Name);
        }
        QCOMPARE(checked, marked);
        const auto sent = server.requestsTo(kShops);
        // One opening asks for the list once, with the numeric ids sent as text.
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(sent[0].params.at("sysTenantId"), std::string("5"));
        QCOMPARE(sent[0].params.at("userId"), std::string("17"));
    }

    void choosingStoresAndReturnsTheShop()
    {
        openPicker(Json {{"setAreaId", 1}, {"setAreaName", "City centre"}, {"shopId", 11}, {"shopName", "Harbour Street"}});
        QTRY_VERIFY(rowAt(3));
        // The marked row does nothing.
        QTest::mouseClick(rowAt(0), Qt::LeftButton);
        QVERIFY(waitForRequestsToEnd());  // what the tap set off has run
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-shop"));

        QTest::mouseClick(rowAt(3), Qt::LeftButton);
        QVERIFY(waitFor(result));
        const Json chosen = result.result().value<Json>();
        // Row 3 stands under area 2, so the area's id and name come from there and not from the
        // area the picker was opened with. The dump fixes the order of the keys too.
        const std::string expected = R"({"shop":{"setAreaId":2,"setAreaName":"Riverside","shopId":21,"shopName":"Old Mill"}})";
        QCOMPARE(chosen.dump(), expected);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        // Compared key by key, so saleShop may hold more than these four; the stored text below is
        // the dump of the whole object.
        for (const char* key : {"setAreaId", "setAreaName", "shopId", "shopName"})
            QCOMPARE(SessionWorld::home()->saleShop[key].dump(), chosen["shop"][key].dump());
        const QString stored = QString::fromStdString(SessionWorld::home()->saleShop.dump());
        // The writes finish after the picker has returned, hence the polling. The same text goes
        // under the plain key and under the one ending in the user's id, 17.
        QTRY_COMPARE(SessionWorld::pref("SelectStore"), stored);
        QTRY_COMPARE(SessionWorld::pref("SelectStore_17"), stored);
    }

    void keyboardChoosesToo()
    {
        openPicker(Json::object());
        QTRY_VERIFY(rowAt(1));
        rowAt(1)->setFocus();
        QTest::keyClick(rowAt(1), Qt::Key_Space);
        QVERIFY(waitFor(result));
        QCOMPARE(result.result().value<Json>()["shop"]["shopName"], "Market Hall");
    }

    // Space and Return must both choose; everything before the last step is the same for the two.
    void shopsAreOneStopAndTheArrowsOnlyMove_data()
    {
        QTest::addColumn<int>("choose");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
    }
    void shopsAreOneStopAndTheArrowsOnlyMove()
    {
        QFETCH(int, choose);
        openPicker(Json {{"setAreaId", 2}, {"setAreaName", "Riverside"}, {"shopId", 11}, {"shopName", "Harbour Street"}});
        QTRY_VERIFY(rowAt(3));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QWidget* start = toolkit::firstTabStop(Navigator::instance().currentPage());
        // The round of Tabs needs a start outside the shops, so that coming back to it shows the
        // whole page has been passed.
        QVERIFY(start && !qobject_cast<PickerRow*>(start));
        start->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), start);
        // Tab round the page: the shops are one stop, the marked one.
        QList<QWidget*> shopStops;
        // Twenty Tabs is a limit, not a count: the comparison after the loop tells a finished
        // round from one that ran out.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
            if (qobject_cast<PickerRow*>(QApplication::focusWidget()))
                shopStops << QApplication::focusWidget();
        }
        QCOMPARE(QApplication::focusWidget(), start);
        QCOMPARE(shopStops, QList<QWidget*>({rowAt(2)}));
        // The round above showed row 2 to be a Tab stop, which is what brings this loop to an end.
        while (QApplication::focusWidget() != rowAt(2))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

        // The arrows move the keys, their ring and a reader's focus, and choose nothing.
        const QImage unfocused = shownPixels(rowAt(3));
        QTest::keyClick(rowAt(2), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), rowAt(3));
        const FocusMark mark = focusMark(unfocused, shownPixels(rowAt(3)));
        // The ring must change at least as many pixels as the row is high and reach a contrast of
        // 3 against what surrounds it.
        QVERIFY2(mark.pixels >= rowAt(3)->height() && mark.contrast >= 3, qPrintable(QString::number(mark.pixels)));
        QVERIFY(QAccessible::queryAccessibleInterface(rowAt(3))->state().focused);
        // Starts on row 3. Down at the end stays on 3 and Up at the top stays on 0, so the arrows
        // do not wrap round. Up from 2 to 1 goes from the second area's shops to the first's, so
        // the areas form one group.
        const QList<std::pair<Qt::Key, int>> walk = {{Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Home, 0},
                                                     {Qt::Key_Up, 0},   {Qt::Key_End, 3}};
        for (const auto& [key, to] : walk) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), rowAt(to));
        }
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/select-shop"));
        QVERIFY(!result.isReady());
        QCOMPARE(rows(true), QStringList({"Harbour Street"}));
        QVERIFY(rowAt(2)->isMarked());

        // Shift+Tab leaves the group; Tab comes back to it at the marked shop.
        QTest::keyClick(rowAt(3), Qt::Key_Tab, Qt::ShiftModifier);
        // The keyboard was on row 3 and the mark on row 2; one Shift+Tab must leave the group, not
        // step to the marked row.
        QVERIFY(!qobject_cast<PickerRow*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rowAt(2));

        QTest::keyClick(rowAt(2), Qt::Key_Down);
        QTest::keyClick(rowAt(3), Qt::Key(choose));
        QVERIFY(waitFor(result));
        QCOMPARE(result.result().value<Json>()["shop"]["shopName"], "Old Mill");
    }

    // "refused" sends the full list along with code 500, so rows would show if the code were
    // ignored; "no data" succeeds with null in place of the list.
    void failedListLeavesAnEmptyPage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("noData");
        QTest::newRow("refused") << 500 << false;
        QTest::newRow("no data") << 200 << true;
    }
    void failedListLeavesAnEmptyPage()
    {
        QFETCH(int, code);
        QFETCH(bool, noData);
        server.onEnvelope("GET", kShops, code, "x", noData ? Json() : selectShopAreas());
        openPicker(Json::object());
        // The list's widget is there even when loading failed; what must be missing are its rows,
        // and no toast tells of the failure.
        QTRY_VERIFY(Navigator::instance().currentPage()->findChild<QWidget*>(QStringLiteral("shopList")));
        QCOMPARE(rows(false), QStringList());
        QCOMPARE(world->overlay->isShowingToast(), false);
    }
};

QTEST_MAIN(TestSelectShop)
#include "tst_select_shop.moc"
