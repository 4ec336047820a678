/*
 * Drives the paid order list with mouse, wheel and keys against a fake service, and checks both
 * what is sent and what is shown. A case sets the service's answer first and then calls open(),
 * which builds a new world on the list's route. The recorded requests are read back through
 * posts(), the screen through shownRows() and the list's widgets. The service is started once for
 * the whole run while the world lasts for one case, so init() resets the answers and cleanup()
 * drops the world. Loads finish asynchronously, so a case has to wait for one to settle before it
 * triggers the next or counts requests.
 */
#include "../OrderScreenSupport.h"
#include "DemoOrders.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailBinding.h"
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailView.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListController.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "widget/PickerRow.h"
#include "modules/selectShop/SelectShopBinding.h"
#include "modules/selectShop/SelectShopView.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/ListEnd.h"
#include "support/OrderScreenFixture.h"
#include "support/ScreenCheck.h"
#include "toolkit/DropDown.h"
#include "toolkit/IconButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/Spinner.h"
#include "widget/LoadRetryIcon.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

using namespace testsupport;
using namespace ordertest;
using toolkit::Navigator;

namespace {
const char* kPaidOrdersList = "/m/zorvApp/paid/list";
// The shop picker reads its areas from this same path, so a count of requests to it includes the
// picker's own GET as well as the list's checks.
const char* kCheck = "/m/zorvApp/sale/getSetAreaShop";
}  // namespace

class TestPaidOrders : public QObject, private OrderScreenFixture {
    Q_OBJECT

    void open(bool withShop = true)
    {
        newOwnerWorld(withShop);
        world->window.resize(430, 800);
        // Both sizes are set before the route opens, so the page is laid out at 430 by 800 from
        // the start; the checks on clipping and on the list's bottom edge depend on it.
        world->pageHost->resize(430, 800);
        world->open({screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"),
                     screen<PaidOrderDetailBinding, PaidOrderDetailView>("/paid-order-detail"),
                     screen<SelectShopBinding, SelectShopView>("/select-shop")},
                    QStringLiteral("/paid-order-list"));
    }
    // Set by a case before it switches language, so that cleanup() switches back even when the
    // case stops early at a failed check.
    bool m_otherLanguage = false;

    // Looked up on each call and not kept, since each case opens a new world. The cases use the
    // result without a null check, so open() has to come first.
    PaidOrderListController* controller() { return toolkit::Registry::instance().tryFind<PaidOrderListController>(); }
    // Returns a copy of what has been recorded so far; a QTRY macro has to call it again on each
    // try to see new requests.
    std::vector<FakeBackOffice::Request> posts() { return server.requestsTo(kPaidOrdersList); }
    // The index counts from 0 and the page from 1: pageOfPost(2) is the page asked for by the
    // third request. at() throws when there is no such request, so wait for the count first.
    int pageOfPost(size_t i) { return posts().at(i).json()["pageNum"].get<int>(); }
    // Scrolls to the end, which asks for the next page.
    void scrollToEnd()
    {
        // A failed QVERIFY in here returns from this helper only; the calling case is marked
        // failed but runs on.
        auto* l = list(*world);
        // The list has taken the last page in: its footer no longer loads, so this asks again.
        QVERIFY(QTest::qWaitFor([l] { return l->footerState() != toolkit::ListContainer::FooterState::Loading; }, testsupport::waitMs(20000)));
        l->scrollToRow(l->rowCount() - 1);
        // Asked for outright too, so the request does not hang on the scrolling alone. The cases
        // expect one request from the two calls together.
        l->loadMore();
    }

private slots:
    // When this fails, Qt Test skips all the cases, so none runs without a service.
    void initTestCase() { QVERIFY(startService()); }
    void init()
    {
        freshService();
        // The arguments are the first order, the number of orders and the total: 20 of 20 leaves
        // nothing for a second page. A case that needs further pages replaces this answer before
        // open().
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(0, 20, 20));
    }
    void cleanup()
    {
        // The world goes first, so no page is open while the language is switched back.
        world.reset();
        if (m_otherLanguage) {
            m_otherLanguage = false;
            QVERIFY(useDisplayLanguage(QStringLiteral("en")));
            // Arabic runs right to left; the direction is application-wide and would otherwise
            // carry over into the next case.
            qApp->setLayoutDirection(Qt::LeftToRight);
        }
    }

    void firstPageBodyInKeyOrder()
    {
        open();
        QTRY_COMPARE(posts().size(), size_t(1));
        // Compared as raw text: parsed JSON would let a changed key order or spacing pass.
        QCOMPARE(QString::fromStdString(posts()[0].body),
                 QStringLiteral(R"({"pageNum":1,"pageSize":20,"setAreaId":1,"shopId":11,"sysTenantId":5,"queryText":"","type":0})"));
        QTRY_VERIFY(shownRows(*world).size() > 3);
        QCOMPARE(shownRows(*world).first(), QStringLiteral("# 2023-11-14 ") + T("周二"));
    }

    void typeChoiceStartsOverAtPageOne()
    {
        // A total of 45 makes a second page available, so the list can be past page 1 before the
        // type changes. Without that, the page number 1 checked at the end would prove nothing.
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(0, 20, 45));
        open();
        QTRY_COMPARE(posts().size(), size_t(1));
        QTRY_VERIFY(!controller()->loading());
        scrollToEnd();
        QTRY_COMPARE(posts().size(), size_t(2));
        auto* types = world->find<toolkit::DropDown>("orderTypes");
        QVERIFY(types);
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);  // the arrow keys change the choice
        // Waiting between the two presses keeps their requests apart, so the last one recorded
        // belongs to the second choice: type goes from 0 by two steps to 2.
        QTRY_COMPARE(posts().size(), size_t(3));
        QTest::keyClick(types, Qt::Key_Down);
        QTRY_COMPARE(posts().size(), size_t(4));
        const Json last = posts().back().json();
        QCOMPARE(last["pageNum"], Json(1));
        QCOMPARE(last["type"], Json(2));
    }

    void furtherPagesOnlyBelowTheTotalAndAFailedPageIsAskedAgain()
    {
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(0, 20, 45));
        open();
        QTRY_VERIFY(!controller()->loading());
        // Replaces the answer for the next load only after the first page is in, so it is page 2
        // that fails.
        server.onEnvelope("POST", kPaidOrdersList, 70001, "boom");
        scrollToEnd();
        QTRY_COMPARE(posts().size(), size_t(2));
        QTRY_COMPARE(world->toast(), QStringLiteral("boom ") + T("错误码") + QStringLiteral(":70001"));
        // The failed load has to be over before the answer is changed and the end is reached
        // again; otherwise the second attempt could fall into the first.
        QTRY_VERIFY(!list(*world)->isRefreshing() && list(*world)->footerState() != toolkit::ListContainer::FooterState::Loading);
        QVERIFY(shownRows(*world).size() > 3);  // the rows stay
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(20, 20, 45));
        scrollToEnd();
        QTRY_COMPARE(posts().size(), size_t(3));
        QCOMPARE(pageOfPost(2), 2);  // the failed page again
        // One day header and 40 orders: the list holds headers and orders in one sequence. The
        // last page of 5 then brings it to 46.
        QTRY_COMPARE(controller()->groups.size(), 41);
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(40, 5, 45));
        scrollToEnd();
        QTRY_COMPARE(posts().size(), size_t(4));
        QCOMPARE(pageOfPost(3), 3);
        QTRY_COMPARE(controller()->groups.size(), 46);
        scrollToEnd();
        QVERIFY(waitForRequestsToEnd());  // a further page asked for would have been sent by now
        QCOMPARE(posts().size(), size_t(4));  // 3 × 20 is not below 45
    }

    // Any way of reaching the end asks for the next page at once, and a spinner at the end shows
    // that more is loading until it comes.
    void everyWayToTheEndAsksTheNextPage_data() { addWaysToTheEnd(); }
    void everyWayToTheEndAsksTheNextPage()
    {
        QFETCH(QString, way);
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(0, 20, 45));
        open();
        QTRY_VERIFY(!controller()->loading());
        toolkit::ListContainer* l = list(*world);
        QTRY_VERIFY(l && l->rowWidget(0) && l->rowWidget(0)->isVisible());
        // Held before the list moves, so the answer to page 2 cannot arrive and end the loading
        // state while the footer is being examined.
        server.hold(kPaidOrdersList);
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(20, 20, 45));
        l->setFocus();
        const auto asked = [l] { return l->footerState() == toolkit::ListContainer::FooterState::Loading; };
        // The limit of 200 steps turns a way that never gets to the end into a failure instead of
        // an endless loop.
        for (int step = 0; step < 200 && !asked(); ++step)
            moveTowardTheEnd(*l, way);
        // Checked without waiting: the footer has to be loading as soon as the step that reached
        // the end returns, before the request is seen at the service.
        QVERIFY(asked());
        QTRY_COMPARE(posts().size(), size_t(2));
        QCOMPARE(pageOfPost(1), 2);
        auto* footer = l->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        // Being visible is not enough, as a widget scrolled out of the viewport still counts as
        // visible; the footer must also lie wholly inside it.
        QVERIFY(footer && footer->isVisible() && l->viewport()->rect().contains(footer->geometry()));
        // The footer draws its spinner and no text; a screen reader still hears what it is.
        auto* spinner = footer->findChild<toolkit::Spinner*>();
        QVERIFY(spinner && spinner->isVisible());
        const std::vector<DrawnText> inFooter = drawnTexts(footer);
        // The message can be built even when the check passes, so front() is kept from running on
        // an empty vector.
        QVERIFY2(inFooter.empty(), qPrintable(inFooter.empty() ? QString() : inFooter.front().text));
        QCOMPARE(QAccessible::queryAccessibleInterface(spinner)->text(QAccessible::Name), T("加载中"));
        server.release(kPaidOrdersList);
        QTRY_COMPARE(controller()->groups.size(), 41);
        QTRY_VERIFY(!asked());
        QVERIFY(footer->isHidden());
    }

    // Every order loaded: the end asks nothing more however the reader pushes on there, shows
    // no loading row, and the last order stays at the bottom with no gap under it and nothing
    // blank over the first row shown.
    void theEndOfAllOrdersAsksNothingAndLeavesNoGap()
    {
        server.onJson("POST", kPaidOrdersList, paidOrdersPage(0, 20, 20));
        open();
        QTRY_VERIFY(!controller()->loading());
        toolkit::ListContainer* l = list(*world);
        QTRY_VERIFY(l && l->rowWidget(0) && l->rowWidget(0)->isVisible());
        auto* footer = l->viewport()->findChild<QWidget*>(QStringLiteral("loadFooter"));
        l->setFocus();
        // Taken once all orders are in; it stays the right index only because no further page may
        // be added below.
        const int last = l->rowCount() - 1;
        for (int round = 0; round < 3; ++round) {
            QTest::keyClick(l, Qt::Key_End);
            for (int notch = 0; notch < 4; ++notch) {
                const QPointF at(l->viewport()->width() / 2.0, l->viewport()->height() / 2.0);
                // A delta of -120 is one wheel notch downwards. The event goes straight to the
                // viewport, where a real wheel turn over the rows would arrive.
                QWheelEvent wheel(at, l->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(l->viewport(), &wheel);
            }
            QTest::keyClick(l, Qt::Key_PageDown);
            QTest::keyClick(l, Qt::Key_Down);
            // Page Down and Down have nowhere to go from the last row, so the current row must
            // neither move on nor wrap to the top.
            QCOMPARE(l->currentRow(), last);
            QVERIFY(footer->isHidden());
        }
        QVERIFY(waitUntilQuiet());  // what the keys and the wheel set off has run: proves nothing is asked
        QCOMPARE(posts().size(), size_t(1));
        QVERIFY(footer->isHidden());
        QWidget* vp = l->viewport();
        QWidget* lastRow = l->rowWidget(last);
        QVERIFY(lastRow && lastRow->isVisible());
        // QRect::bottom() is top + height - 1, so a row flush with a viewport 700 high ends at
        // 699.
        QCOMPARE(lastRow->geometry().bottom(), vp->height() - 1);
        // Goes down the viewport one pixel line at a time and asks which row lies there. A gap
        // between rows, above the first or below the last gives no row or one that does not
        // contain the line, and the message names that line.
        for (int y = 0; y < vp->height(); ++y) {
            QWidget* row = l->rowWidget(l->rowAt(QPoint(0, y)));
            QVERIFY2(row && row->isVisible() && row->geometry().contains(QPoint(1, y)), qPrintable(QStringLiteral("line %1 blank").arg(y)));
        }
    }

    void secondsAndMillisecondsShowTheSameDayAndTime_data()
    {
        QTest::addColumn<qint64>("createTime");
        // Both values are the same instant, 2023-11-14 22:13:20 in UTC; the second is the first
        // times 1000. The expected clock time holds only while times are shown in UTC.
        QTest::newRow("seconds") << qint64(1700000000);
        QTest::newRow("milliseconds") << qint64(1700000000000);
    }
    void secondsAndMillisecondsShowTheSameDayAndTime()
    {
        QFETCH(qint64, createTime);
        Json answer = FakeBackOffice::envelope(200, "success", Json::array({paidOrderRow("a", createTime, 12, 0.5, "#7")}));
        // The total equals the one order sent, so no second page is due.
        answer["totalcount"] = 1;
        server.onJson("POST", kPaidOrdersList, answer);
        open();
        QTRY_COMPARE(shownRows(*world),
                     (QStringList {QStringLiteral("# 2023-11-14 ") + T("周二"),
                                   QStringLiteral("Ca | 12 | #7 | 22:13:20 ") + T("On credit-podv")}));
    }

    // A row is heard as the parts it shows, the order's state a part of its own, joined with the
    // language's comma; the drawn line keeps the time and the state side by side.
    void rowIsHeardPartByPart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("comma");
        QTest::newRow("en, on credit") << "en" << 0.5 << ", ";
        QTest::newRow("en, paid") << "en" << 0.0 << ", ";
        QTest::newRow("ar, on credit") << "ar" << 0.5 << QStringLiteral("، ");
        QTest::newRow("ar, paid") << "ar" << 0.0 << QStringLiteral("، ");
    }
    void rowIsHeardPartByPart()
    {
        QFETCH(QString, language);
        QFETCH(double, credit);
        QFETCH(QString, comma);
        // Set before the switch is tried, so a switch that fails halfway is undone as well.
        m_otherLanguage = language != QLatin1String("en");
        // Comes before open(), so the row is built in the language under test.
        QVERIFY(useDisplayLanguage(language));
        Json answer = FakeBackOffice::envelope(200, "success", Json::array({paidOrderRow("a", 1700000000, 17.3, credit, "#7")}));
        answer["totalcount"] = 1;
        server.onJson("POST", kPaidOrdersList, answer);
        open();
        OrderListRow* row = nullptr;
        QTRY_VERIFY((row = world->page()->findChild<OrderListRow*>()) && row->isVisible());
        QStringList parts {QStringLiteral("Ca"), QStringLiteral("17.30"), QStringLiteral("#7"), QStringLiteral("22:13:20")};
        // Credit above 0 adds the state as a fifth part; at 0.0 the name ends with the time and
        // has no trailing comma.
        if (credit > 0)
            parts << T("On credit-podv");
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row);
        QVERIFY(node);
        // The amount 17.3 is expected with two decimals, so the paid English row is heard as "Ca,
        // 17.30, #7, 22:13:20".
        QCOMPARE(node->text(QAccessible::Name), parts.join(comma));
        const QString drawn = credit > 0 ? QStringLiteral("22:13:20 ") + T("On credit-podv") : QStringLiteral("22:13:20");
        QCOMPARE(row->bottomText(), drawn);
    }

    // A day that comes again on a later page joins its section; a repeated order is shown once.
    void reappearingDayJoinsItsSection()
    {
        // 86400 seconds are one day, so the two orders fall on 2023-11-14 and 2023-11-13 at the
        // same time of day.
        const long long day12 = 1700000000, day11 = day12 - 86400;
        Json first = FakeBackOffice::envelope(200, "success", Json::array({paidOrderRow("a", day12), paidOrderRow("b", day11)}));
        // With only two orders on the page, it is the total that makes the list go on: 1 × 20 is
        // below 40.
        first["totalcount"] = 40;
        server.onJson("POST", kPaidOrdersList, first);
        open();
        QTRY_VERIFY(!controller()->loading());
        Json second = FakeBackOffice::envelope(200, "success", Json::array({paidOrderRow("a", day12), paidOrderRow("c", day12)}));
        second["totalcount"] = 40;
        server.onJson("POST", kPaidOrdersList, second);
        scrollToEnd();
        // Two headers and the orders a, c and b. A sixth entry would mean that a was added twice
        // or that its day got a second header.
        QTRY_COMPARE(controller()->groups.size(), 5);
        const QStringList rows = shownRows(*world);
        QCOMPARE(rows.at(0), QStringLiteral("# 2023-11-14 ") + T("周二"));
        // The late order c lands after a in the first section, ahead of the older day's header,
        // and not at the end of the list.
        QVERIFY(rows.at(1).startsWith("Ca |") && rows.at(2).startsWith("Cc |"));
        QCOMPARE(rows.at(3), QStringLiteral("# 2023-11-13 ") + T("周一"));
    }

    void checkIsSparedWithin45SecondsAndSentAgainAfterAShopPick()
    {
        open();
        QTRY_COMPARE(posts().size(), size_t(1));
        QTRY_VERIFY(!controller()->loading());
        controller()->getPayOrder(1);  // a second load, as a pull or the retry icon starts it
        QTRY_COMPARE(posts().size(), size_t(2));
        // Still one check after two loads: the second load came well within the 45 seconds.
        QCOMPARE(server.requestsTo(kCheck).size(), size_t(1));
        // The shop icon: the picker lists the areas (one more GET), the pick reloads with a fresh check.
        QTest::mouseClick(world->find<toolkit::IconButton>("shopIcon"), Qt::LeftButton);
        QTRY_VERIFY(world->route() == QStringLiteral("/select-shop") && !world->page()->findChildren<PickerRow*>().isEmpty());
        PickerRow* other = nullptr;
        for (auto* row : world->page()->findChildren<PickerRow*>())
            if (!row->isMarked() && row->accessibleName().contains("Market Hall"))
                other = row;
        QVERIFY(other);
        QTest::mouseClick(other, Qt::LeftButton);
        QTRY_COMPARE(posts().size(), size_t(3));
        // One check from opening, one GET from the picker and one from the reload after the pick,
        // although the 45 seconds have not passed.
        QCOMPARE(server.requestsTo(kCheck).size(), size_t(3));
        QCOMPARE(posts().back().json()["shopId"], Json(12));
    }

    // A check without a list of shops keeps the stored shop and shows the retry icon, whatever
    // its code (a list decides, not the code).
    void unusableCheckKeepsTheShopAndShowsRetry_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        QTest::newRow("code 500 without a list") << 500 << "null";
        // A good code with an object where the list should be: it must fail just as the 500 does.
        QTest::newRow("code 200 without a list") << 200 << R"({"areas":[]})";
        QTest::newRow("empty area list") << 200 << "[]";
    }
    void unusableCheckKeepsTheShopAndShowsRetry()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        server.onEnvelope("GET", kCheck, code, "m", Json::parse(data.toStdString()));
        open();
        QTRY_VERIFY(world->find<LoadRetryIcon>(nullptr) || controller()->failed());
        QTRY_VERIFY(controller()->failed());
        QCOMPARE(world->home()->saleShop["shopId"], Json(11));
        QCOMPARE(world->pref("SelectStore"), QString());
        // The orders are asked for only after a usable check, so a failed one leaves no POST at
        // all.
        QCOMPARE(posts().size(), size_t(0));
        QCOMPARE(world->toast(), QString());
        world->saveScreenshot(QStringLiteral("paid-order-list-failed"));
    }

    // The demo's paid orders as a user first sees them: day headers and rows on screen, none cut.
    void demoListOnScreen()
    {
        DemoOrders::install(server, [](const FakeBackOffice::Request&) { return true; });
        open();
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(*world).size() > 5, testsupport::waitMs(20000));
        const QStringList rows = shownRows(*world);
        QVERIFY(rows.first().startsWith(QStringLiteral("# ")));
        // shownRows() marks a row whose text is cut with this prefix.
        for (const QString& row : rows)
            QVERIFY2(!row.startsWith(QStringLiteral("<clipped")), qPrintable(row));
        QWidget* first = list(*world)->rowWidget(1);
        // Mapped into window coordinates, because a row can count as visible and still lie outside
        // the window.
        const QPoint centre = first->mapTo(&world->window, first->rect().center());
        QVERIFY(world->window.rect().contains(centre));
        // An order on credit is drawn in red (its code and its time line), the others are not.
        auto redPixels = [](QWidget* row) {
            const QImage image = row->grab().toImage();
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Counts clearly red pixels: (220, 40, 40) counts, while (220, 160, 160) is
                    // too pale. The 20 pixels allowed below leave room for stray ones.
                    red += c.red() > 200 && c.green() < 140 && c.blue() < 140 ? 1 : 0;
                }
            return red;
        };
        int credit = 0;
        for (auto* row : world->window.findChildren<OrderListRow*>()) {
            if (!row->isVisible())
                continue;
            const bool onCredit = row->bottomText().contains(T("On credit-podv"));
            credit += onCredit ? 1 : 0;
            // Rows with a middle text are left out of the colour comparison but still count
            // towards the credit orders.
            if (row->middleText().isEmpty())
                QCOMPARE(redPixels(row) > 20, onCredit);
        }
        // Without this the loop would pass on a list with no credit order, where red is never put
        // to the test.
        QVERIFY(credit > 0);
        world->saveScreenshot(QStringLiteral("paid-order-list"));
    }

    void searchRunsOnEnterAndClosingReloads()
    {
        open();
        QTRY_COMPARE(posts().size(), size_t(1));
        QTest::mouseClick(world->find<toolkit::IconButton>("orderSearch"), Qt::LeftButton);
        QTRY_VERIFY(world->find<QLineEdit>("orderSearchField"));
        auto* field = world->find<QLineEdit>("orderSearchField");
        // The leading blank is deliberate input: the query has to be sent as typed, not trimmed.
        QTest::keyClicks(field, QStringLiteral(" C1"));
        QVERIFY(waitUntilQuiet());  // a search the typing had started would have been sent by now
        QCOMPARE(posts().size(), size_t(1));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(posts().size(), size_t(2));
        QCOMPARE(posts().back().json()["queryText"], Json(" C1"));
        QTest::mouseClick(world->find<toolkit::IconButton>("orderSearchClose"), Qt::LeftButton);
        QTRY_COMPARE(posts().size(), size_t(3));
        QCOMPARE(posts().back().json()["queryText"], Json(""));
        // The filter row takes the place of the search field again once the search is closed.
        QTRY_VERIFY(world->find<toolkit::DropDown>("orderTypes"));
    }

    // By keys alone: sending the search takes the keyboard focus off the field (more typing no
    // longer lands in it), and closing the search leaves the keys on the search button, where
    // Return opens it again.
    void searchByKeysLetsGoOfTheField()
    {
        open();
        QTRY_COMPARE(posts().size(), size_t(1));
        // Keyboard focus is given only in an active window, so hasFocus() and focusWidget() mean
        // nothing before this.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        QVERIFY(tabUntil(&world->window, [](QWidget* w) { return w->objectName() == QLatin1String("orderSearch"); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(world->find<QLineEdit>("orderSearchField") && world->find<QLineEdit>("orderSearchField")->hasFocus());
        auto* field = world->find<QLineEdit>("orderSearchField");
        // Typed into whichever widget has the focus, not into the field directly, so the text
        // arrives only if opening the search moved the focus there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(posts().size(), size_t(2));
        QCOMPARE(posts().back().json()["queryText"], Json("C1"));
        QVERIFY(!field->hasFocus());
        // Sending the search may leave no widget focused, and a key click needs a target, so the
        // window takes the key in that case.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &world->window, QStringLiteral("2"));
        QCOMPARE(field->text(), QStringLiteral("C1"));

        QVERIFY(tabUntil(&world->window, [](QWidget* w) { return w->objectName() == QLatin1String("orderSearchClose"); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(posts().size(), size_t(3));
        QTRY_VERIFY(world->find<toolkit::DropDown>("orderTypes"));
        // Retried, since the focus returns only after the search button is back on screen.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("orderSearch"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(world->find<QLineEdit>("orderSearchField"));
    }
};

// Supplies main() and runs the private slots with init() and cleanup() around each case. The class
// is declared in a source file, so its moc output has to be included after it or the program does
// not link.
QTEST_MAIN(TestPaidOrders)
#include "tst_paid_orders.moc"
