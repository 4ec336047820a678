/*
 * Drives the tip overview and the staff, category and item pages opened from it against a scripted
 * back office, and checks requests, texts, failures and navigation. Before each case the clock is
 * set to 15 March 2026, 14:30, and the same tip answer is scripted; a case then opens the screen,
 * clicks, and compares what the server received with what the widgets show. Server and window are
 * shared through members of the test class, so scripts must be set before the click that sends the
 * request. Answers arrive later than the click, hence the retrying checks.
 */
#include "constant/Messages.h"
#include "DemoFees.h"
#include "DemoSales.h"
#include "DemoTenant.h"
#include "modules/feePage/fee/FeeBinding.h"
#include "modules/feePage/fee/FeeController.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/feePage/feeStaff/FeeStaffBinding.h"
#include "modules/feePage/feeStaff/FeeStaffView.h"
#include "modules/feePage/feeType/FeeTypeBinding.h"
#include "modules/feePage/feeType/FeeTypeView.h"
#include "modules/sales/goods/GoodsBinding.h"
#include "modules/sales/goods/GoodsView.h"
#include "support/AccessibleItems.h"
#include "support/ScreenWorld.h"
#include "toolkit/FocusChain.h"
#include "toolkit/ListContainer.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/CalendarPage.h"
#include "widget/ListPageLoadGate.h"
#include "widget/LoadRetryIcon.h"
#include "widget/LoadingSpinner.h"
#include "widget/statistics/Bar.h"
#include "widget/statistics/BreakdownList.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <atomic>

using namespace testsupport;
using toolkit::Navigator;

namespace {

const std::string kTips = "/m/zorvApp/fee/getZorvFee";
const std::string kUserFee = "/m/zorvApp/fee/getUserFee";
const std::string kTypeFee = "/m/zorvApp/fee/getTypeFee";
// One unit longer than what the staff section shows: the first 18 units stay and "···" follows.
const QString nineteen = QStringLiteral("Nineteen-letters-ab");  // 19 units

// The rows are picked for the formatting rules the cases check: amounts that round up (3.999),
// fractions, a negative amount, missing numbers, refunds with and without sales, and a category
// with id 0. Several cases compare against these exact values, so a change here has to be carried
// into their expected lists.
Json tipData()
{
    Json data = Json::parse(R"({"num":12,"amount":3.999,"aveAmount":0.33,"saleList":[
        {"date":"2026-03-15 09","amount":1.5,"aveAmount":0.5,"num":3},{"date":"2026-03-15 12","amount":2.499,"aveAmount":0.25,"num":9}],
        "goodsList":[{"goodsName":"Flat white","num":0,"refundNum":2,"amount":-1},{"goodsName":"Soup","num":3,"refundNum":1,"amount":12},
                     {"goodsName":"Cake","num":2.5,"amount":3.999},{"goodsName":"Tea","num":4,"amount":12.5},{"goodsName":"Bun","refundNum":2}],
        "typeList":[{"typeId":0,"typeName":"Tips","taxRate":5,"amount":2},{"typeId":3,"typeName":"Card tips","taxRate":6,"amount":1.999}],
        "userList":[{"userName":"Mira","amount":10},{"amount":2.5}]})");
    // Set from the constant so that the expected cut text and the data come from the same string.
    data["userList"][1]["userName"] = nineteen.toStdString();
    return data;
}

// Reads one column of the list's line data, not of its painted pixels: 0 is the name, 1 the
// quantity, and any other value gives the amount.
QStringList column(BreakdownList* list, int which)
{
    QStringList out;
    for (const auto& line : list->lines())
        out << (which == 0 ? line.name : which == 1 ? line.quantity : line.amount);
    return out;
}

}  // namespace

class TestFee : public QObject {
    Q_OBJECT
private:
    // One server lives through the whole run. Its scripts and its request log are emptied before
    // each case, so request counts start at zero.
    FakeBackOffice server;
    // Built anew by openFee and dropped in cleanup; it stays null until a case has opened the
    // screen.
    std::unique_ptr<ScreenWorld> world;

    // Builds a fresh window for the owner account with the given menu and opens "/fee" with a shop
    // already chosen. The other routes are registered because the cases navigate to them. Returns
    // null if the page that opened is not a FeeView; the data may still be loading on return.
    FeeView* openFee(const Json& menu = DemoTenant::menuTree())
    {
        Json user = ownerJson();
        user["menuDtoList"] = menu;
        world = std::make_unique<ScreenWorld>(server, user);
        // The window, the page host and the overlay get the same size, and the adapter is told of
        // it before the pages are built, so the width checks and row clicks run on a fixed
        // geometry.
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        world->overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        // Must come before the open: the first tip request carries the shop's id, and a missing
        // shop would send the page looking for one.
        world->useShop();
        world->open({blankScreen("/sale"), blankScreen("/select-shop"), screen<FeeBinding, FeeView>("/fee"),
                     screen<FeeStaffBinding, FeeStaffView>("/fee-staff"), screen<FeeTypeBinding, FeeTypeView>("/fee-type"),
                     screen<GoodsBinding, GoodsView>("/goods")},
                    QStringLiteral("/fee"));
        return qobject_cast<FeeView*>(world->page());
    }
    // Looks the controller up on each call instead of keeping it, since leaving the screen deletes
    // it and opening it again creates another.
    static FeeController* fee() { return toolkit::find<FeeController>(); }
    // Gives null while the section does not exist, which is why cases wait for it with QTRY_VERIFY
    // before they use its rows.
    BreakdownList* section(const char* listKey) { return world->find<BreakdownList>(listKey); }
    // The page must contain the period strip, as the button is used without a null check. Passing
    // the page matters: the overview and a page opened over it each have their own strip.
    QString stripText(QWidget* page) { return page->findChild<QPushButton*>(QStringLiteral("periodText"))->text(); }
    void click(QWidget* page, const char* name) { QTest::mouseClick(page->findChild<QWidget*>(QString::fromLatin1(name)), Qt::LeftButton); }
    // Clicks the middle of the row's rectangle in list coordinates, so the row must exist and the
    // list must be laid out by then.
    void tapRow(BreakdownList* list, int row) { QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(row).center()); }
    // Picks a range in the open dialog by its key rather than by its label, so it does not depend
    // on the language. Hidden radio buttons are passed over.
    void chooseRange(const QString& key)
    {
        for (auto* radio : world->window.findChildren<QRadioButton*>(QStringLiteral("rangeChoice")))
            if (radio->isVisible() && radio->property("rangeKey").toString() == key) {
                QTest::mouseClick(radio, Qt::LeftButton);
                return;
            }
        QFAIL("no such range choice");
    }

private slots:
    void initTestCase()
    {
        // The epoch seconds written in the cases are UTC midnights; in another zone the day
        // borders would move and the requests would differ.
        useTimeZone("UTC");
        Messages::install();
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        // A Sunday, the last day of its week. "This week" therefore ends today, and a step forward
        // from today has nowhere to go.
        const QDateTime fixed(QDate(2026, 3, 15), QTime(14, 30));
        // Screens take "now" from this replaceable clock. Setting it before each case also undoes
        // the change made by the demo case.
        StatisticsRange::clock() = [fixed] { return fixed; };
        server.clearScripts();
        server.clearRequests();
        DemoSales::install(server);  // the shop check's areas and shops
        // The default answer for the tip request. A case that needs another one scripts the same
        // path again, and later requests get the newer answer.
        server.onEnvelope("POST", kTips, 200, "success", tipData());
    }
    // Runs after failed cases too. The window goes first, then the registry is emptied, so the
    // next case finds no controller left over from this one.
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();  // no late answer of this case lands in the next one
        world.reset();
        toolkit::Registry::instance().resetForTests();
    }

    // A category row draws its rate behind a bare comma (",6%"); a reader hears the name, the rate
    // and the amount as three parts, joined with the display language's comma, on the overview's
    // section and on the category screen alike.
    void categoryRowsAreReadInParts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("comma");
        QTest::newRow("en") << QLocale(QLocale::English) << ", ";
        QTest::newRow("ar") << QLocale(QLocale::Arabic) << QStringLiteral(u"\u060C ");
    }
    void categoryRowsAreReadInParts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, comma);
        toolkit::Translations::instance().setLocale(locale);
        // Puts English back however the function is left: a failing QCOMPARE returns at once, and
        // later cases expect English texts.
        const auto back = qScopeGuard([] { toolkit::Translations::instance().setLocale(QLocale(QLocale::English)); });
        openFee();
        QTRY_VERIFY(section("typeList") && section("typeList")->lines().size() == 2);
        // Built after the language switch, so the translated name matches the row's language. The
        // category with id 0 is shown under this name instead of its own "Tips", and the amount
        // 1.999 is read as "2".
        const QStringList expected {tr_(QStringLiteral("无分类")) + comma + QStringLiteral("5%") + comma + QStringLiteral("2"),
                                    QStringLiteral("Card tips") + comma + QStringLiteral("6%") + comma + QStringLiteral("2")};
        // Collects what a screen reader gets: the accessible name of each list item, in order,
        // independent of the painted text.
        const auto said = [](BreakdownList* list) {
            QStringList names;
            for (QAccessibleInterface* row : listItemsOf(QAccessible::queryAccessibleInterface(list)))
                names << row->text(QAccessible::Name);
            return names;
        };
        QCOMPARE(said(section("typeList")), expected);
        // Drawn as before: the rate right behind the name.
        QCOMPARE(column(section("typeList"), 0), (QStringList {tr_(QStringLiteral("无分类")) + ",5%", "Card tips,6%"}));

        // The screen shows the rows it was handed.
        tapRow(section("typeList"), 1);
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-type"));
        BreakdownList* rows = nullptr;
        // The lookup is part of the retried condition, as the new page may not have built its list
        // when the route changes.
        QTRY_VERIFY((rows = world->page()->findChild<BreakdownList*>(QStringLiteral("breakdownRows"))) && rows->lines().size() == 2);
        QCOMPARE(said(rows), expected);
    }

    void openingShowsTodaysTips()
    {
        FeeView* view = openFee();
        QVERIFY(view);
        QTRY_VERIFY(section("goodsList"));
        const auto asked = server.requestsTo(kTips);
        // Opening the screen must load once; a second request here would mean that two parts of
        // the page each start a load.
        QCOMPARE(asked.size(), size_t(1));
        // The whole body is compared, so an added or dropped field fails too. The range is one day
        // with both ends included: 1773532800 is midnight on 15 March, and adding 86400 - 1 gives
        // 1773619199.
        QCOMPARE(asked[0].json().dump(),
                 std::string(R"({"endTime":1773619199,"groupDate":"HOURS","setAreaId":1,"shopId":11,"startTime":1773532800,"sysTenantId":5})"));
        QVERIFY(server.requestsTo("/m/zorvApp/sale/getZorvSell").empty());
        QCOMPARE(stripText(view), QStringLiteral("03-15"));
        QStringList tiles;
        for (auto* tile : view->findChildren<QLabel*>(QStringLiteral("summaryTile")))
            tiles << tile->text();
        // The money tile keeps two decimals even for a whole result: 3.999 becomes "4.00", while
        // the same amount in a list row below becomes "4".
        QCOMPARE(tiles, (QStringList {"12", "4.00", "0.33"}));
        // One bar for each of the two saleList entries, the hours 09 and 12; the hours without
        // tips add none.
        QCOMPARE(view->findChild<Bar*>()->currentBars().size(), size_t(2));

        BreakdownList* items = section("goodsList");
        // Refunds decide the form. A sold count of 0 with 2 refunded reads "-2", 3 sold with 1
        // refunded reads "(3 - 1)", and a row without a sold count reads "(0 - 2)". Without
        // refunds the plain number stands, with two decimals if it has a fraction.
        QCOMPARE(column(items, 1), (QStringList {"-2", "(3 - 1)", "2.50", "4", "(0 - 2)"}));
        // Whole amounts lose their decimals and others keep two: 3.999 rounds to "4", 12.5 gives
        // "12.50", and the row without an amount gives "0".
        QCOMPARE(column(items, 2), (QStringList {"-1", "12", "4", "12.50", "0"}));
        QCOMPARE(column(section("typeList"), 0), (QStringList {tr_(QStringLiteral("无分类")) + ",5%", "Card tips,6%"}));
        QCOMPARE(column(section("userList"), 0), (QStringList {"Mira", nineteen.left(18) + QStringLiteral("···")}));
        // A single-line label must be at least as wide as its text, or the text would be cut.
        // Labels that wrap are left out, since their one-line width says nothing about fitting.
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap())
                QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width(), qPrintable(label->text()));
        // The sections stand under the card, on screen once the list is scrolled down.
        view->summaryList()->scrollToRow(1);
        // The list must reach down to the bottom of its second row, so that neither staff row is
        // cut off.
        QTRY_VERIFY(section("userList") && section("userList")->height() >= section("userList")->rowRect(1).bottom());
        world->saveScreenshot(QStringLiteral("fee-summary"));
    }

    // Each row pairs an answer with the state the card must end in. A refused request and unusable
    // data count as failed; null data and empty lists count as loaded.
    void failures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("sections");  // the day's sections are shown, with no rows
        QTest::addColumn<bool>("bare");      // the answer is `data` itself, not an envelope
        // The toast joins the envelope's own message, "busy", with the code.
        QTest::newRow("service error") << 4711 << QByteArray("null") << true << "busy Error code:4711" << false << false;
        // The code says success but the data is not a map, so the load fails without a toast:
        // there is no error code to report.
        QTest::newRow("data a list") << 200 << QByteArray("[1]") << true << "" << false << false;
        QTest::newRow("data null is an empty summary") << 200 << QByteArray("null") << false << "" << false << false;
        QTest::newRow("a day with no tips") << 200 << QByteArray(R"({"goodsList":[],"typeList":[],"userList":[]})") << false << ""
                                            << true << false;
        // An answer that is no map has no code to tell: the retry icon alone.
        QTest::newRow("answer a list") << 0 << QByteArray(R"([{"code":200}])") << true << "" << false << true;
    }
    void failures()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, data);
        QFETCH(bool, failed);
        QFETCH(QString, toast);
        QFETCH(bool, sections);
        QFETCH(bool, bare);
        if (bare)
            server.onJson("POST", kTips, Json::parse(data.toStdString()));
        else
            server.onEnvelope("POST", kTips, code, "busy", Json::parse(data.toStdString()));
        FeeView* view = openFee();
        // Looked up inside the card, so that a gate elsewhere on the page cannot be taken for it.
        auto* gate = view->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChild<ListPageLoadGate*>();
        QTRY_VERIFY(!fee()->loading());
        QCOMPARE(gate->showing(), failed ? ListPageLoadGate::Showing::Failed : ListPageLoadGate::Showing::Content);
        // An empty toast already matches before the answer is handled, so the comparison alone
        // would pass too early. Waiting first gives an unwanted toast the time to appear.
        if (toast.isEmpty())
            QVERIFY(waitForRequestsToEnd());  // what the answer set off has run
        QTRY_COMPARE(world->toast(), toast);
        if (sections) {
            // An empty list has no height to show a ring on: Tab passes it by.
            QTRY_VERIFY(section("goodsList"));
            const QList<QWidget*> stops = toolkit::tabStops(&world->window);
            for (const char* key : {"goodsList", "typeList", "userList"}) {
                QVERIFY(section(key));
                // The section exists but takes no room, and it must also refuse the focus, or the
                // keyboard would stop at something that cannot be seen.
                QCOMPARE(section(key)->height(), 0);
                QVERIFY2(!stops.contains(section(key)), key);
                QCOMPARE(section(key)->focusPolicy(), Qt::NoFocus);
            }
            return;
        }
        // Neither a failed load nor null data creates sections, unlike the answer with three empty
        // lists.
        QVERIFY(!section("goodsList"));
        if (!failed)
            return;
        // The retry icon sends the same range again.
        server.onEnvelope("POST", kTips, 200, "success", tipData());
        QTest::mouseClick(gate->findChild<LoadRetryIcon*>(), Qt::LeftButton);
        QTRY_COMPARE(gate->showing(), ListPageLoadGate::Showing::Content);
        // Comparing the raw bodies shows that the retry repeats the range, shop and grouping
        // unchanged.
        QCOMPARE(server.requestsTo(kTips)[1].body, server.requestsTo(kTips)[0].body);
    }

    void withoutShopTheFirstShopIsTaken()
    {
        FeeView* view = openFee();
        QTRY_VERIFY(section("goodsList"));
        // Takes the shop away after the first load, so the reload has to find one itself. The log
        // is cleared next, so the count of one below covers just this reload.
        ScreenWorld::home()->setSaleShop(Json::object());
        server.clearRequests();
        fee()->reloadOverview();
        QTRY_COMPARE(server.requestsTo(kTips).size(), size_t(1));
        QCOMPARE(server.requestsTo(kTips)[0].json()["shopId"], Json(11));
        // The shop that was found is also stored in the shared home state, not just used for the
        // one request.
        QCOMPARE(ScreenWorld::home()->saleShop["shopId"], Json(11));
        QTRY_VERIFY(view->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChild<ListPageLoadGate*>()->showing() == ListPageLoadGate::Showing::Content);
    }

    void stepsAndRangeDialog()
    {
        FeeView* view = openFee();
        QTRY_VERIFY(section("goodsList"));
        click(view, "nextPeriod");  // today's range ends today: nothing is sent
        QVERIFY(waitForRequestsToEnd());  // a request the tap had started would have been sent by now
        QCOMPARE(server.requestsTo(kTips).size(), size_t(1));
        // Two quick steps back: only the second answer fills the summary.
        server.onEnvelope("POST", kTips, 200, "success", Json {{"num", 1}});
        // The lambda's own copies are const, so the count sits behind a shared pointer, which also
        // lets copies of the lambda count together.
        auto asked = std::make_shared<std::atomic<int>>(0);
        // Holds back the first request and lets later ones through: the counter gives 0 for the
        // first, which matches, and 1 for the second, which does not.
        server.hold(kTips, [asked](const FakeBackOffice::Request&) { return (*asked)++ == 0; });
        click(view, "previousPeriod");
        // The first request must be held before the answer is changed and the second step is sent;
        // otherwise the two could not be told apart.
        QTRY_COMPARE(server.heldCount(kTips), 1);
        server.onEnvelope("POST", kTips, 200, "success", Json {{"num", 2}});
        click(view, "previousPeriod");
        QTRY_COMPARE(fee()->summary().value("num", 0), 2);
        server.release(kTips);  // the first answer comes last
        QVERIFY(testsupport::waitForRequestsToEnd());  // the first, late answer has come back
        // The late answer carries num 1. If it were accepted, the summary would show the day that
        // was already left.
        QCOMPARE(fee()->summary().value("num", 0), 2);
        QCOMPARE(stripText(view), QStringLiteral("03-13"));
        // Two days back from 15 March: 1773532800 - 2 * 86400 = 1773360000.
        QCOMPARE(server.requestsTo(kTips).back().json()["startTime"], Json(1773360000));

        const size_t before = server.requestsTo(kTips).size();
        click(view, "periodText");
        chooseRange(StatisticsRange::thisWeek);
        // The week is counted from the clock's today, not from 13 March, which the strip showed
        // before. It runs from Monday to Sunday.
        QTRY_COMPARE(stripText(view), QStringLiteral("03-09 - 03-15"));
        QTRY_COMPARE(server.requestsTo(kTips).size(), before + 1);
        const Json week = server.requestsTo(kTips).back().json();
        // A range of several days is grouped by day, a single day by hour. The start is six days
        // before today: 1773532800 - 6 * 86400 = 1773014400.
        QCOMPARE(week["groupDate"], Json("DAY"));
        QCOMPARE(week["startTime"], Json(1773014400));
    }

    void calendarPicksTheTipRange()
    {
        FeeView* view = openFee();
        QTRY_VERIFY(section("goodsList"));
        const size_t before = server.requestsTo(kTips).size();
        click(view, "periodText");
        chooseRange(StatisticsRange::custom);
        // The calendar is page 1 of the same screen, not a route of its own; the overview is page
        // 0.
        QTRY_COMPARE(fee()->pageIndex(), 1);
        CalendarPage* calendar = nullptr;
        QTRY_VERIFY((calendar = view->findChild<CalendarPage*>()) && calendar->isVisible());
        // Twelve months are offered, ending with the current one.
        QCOMPARE(int(calendar->state().months.size()), 12);
        QCOMPARE(calendar->state().months.front(), QDate(2025, 4, 1));
        QCOMPARE(calendar->state().months.back(), QDate(2026, 3, 1));
        // March 2026 begins on a Sunday: a full row of empty cells, then day 1 in the Sunday column.
        QCOMPARE(calendar->state().leadingBlanksOf(QDate(2026, 3, 1)), 7);
        {
            QWidget* march = calendar->monthWidget(QDate(2026, 3, 1));
            const QPoint first = calendar->dayCentre(QDate(2026, 3, 1));
            // The 1st and the 8th are both Sundays, so the distance between their centres is
            // exactly one row.
            const int rowHeight = calendar->dayCentre(QDate(2026, 3, 8)).y() - first.y();
            QVERIFY(rowHeight > 0);
            QCOMPARE(calendar->dayCentre(QDate(2026, 3, 8)).x(), first.x());
            QVERIFY(first.x() < march->width() / 7);
            // The row above day 1 is drawn empty.
            const QImage drawn = march->grab().toImage();
            const int top = first.y() - rowHeight * 3 / 2 + 2;
            QVERIFY(top >= 0);
            int ink = 0;
            for (int y = top; y < first.y() - rowHeight / 2 - 2; ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    ink += qGray(drawn.pixel(x, y)) < 200;
            // A pixel darker than 200 counts as ink, so a pale background passes and a drawn digit
            // does not.
            QCOMPARE(ink, 0);
        }
        auto tap = [calendar](int day) {
            const QDate date(2026, 3, day);
            QTest::mouseClick(calendar->monthWidget(date), Qt::LeftButton, {}, calendar->dayCentre(date));
        };
        // Joins all visible labels whose accessible name has a hyphen. A second match would add a
        // "|" and fail the comparison instead of going unnoticed.
        auto title = [this] {
            QStringList shown;
            for (auto* label : world->window.findChildren<QLabel*>())
                if (label->isVisible() && label->accessibleName().contains(QLatin1Char('-')))
                    shown << label->accessibleName();
            return shown.join(QLatin1Char('|'));
        };
        tap(3);
        tap(10);
        // The controller's text and the calendar's title write the same range in different forms,
        // so both are checked.
        QCOMPARE(fee()->selectDate(), QStringLiteral("03月03日 - 03月10日"));
        QTRY_COMPARE(title(), QStringLiteral("03-03 - 03-10"));
        world->saveScreenshot(QStringLiteral("fee-calendar"));
        // With both ends chosen, the next tap starts over: the 5th becomes the new start and the
        // range has no end yet.
        tap(5);
        QCOMPARE(title(), QStringLiteral("03-05"));
        tap(16);  // tomorrow: nothing changes
        QCOMPARE(title(), QStringLiteral("03-05"));
        // Taps change the controller's range at once, before Apply. That is why going back has to
        // restore the earlier one.
        QCOMPARE(fee()->range.startTime, StatisticsRange::midnight(QDate(2026, 3, 5)));

        click(world->page(), "calendarBack");
        QTRY_COMPARE(fee()->pageIndex(), 0);
        // Leaving without Apply brings back today's range, and the request count must be the same
        // as before the calendar was opened.
        QCOMPARE(fee()->range.startTime, 1773532800LL);
        QCOMPARE(fee()->range.endTime, 1773619199LL);
        QCOMPARE(stripText(view), QStringLiteral("03-15"));
        QVERIFY(waitForRequestsToEnd());  // a request the tap had started would have been sent by now
        QCOMPARE(server.requestsTo(kTips).size(), before);

        // Apply with a start only: that one day, by the hour.
        click(view, "periodText");
        chooseRange(StatisticsRange::custom);
        QTRY_VERIFY((calendar = view->findChild<CalendarPage*>()) && calendar->isVisible());
        tap(2);
        click(world->page(), "calendarApply");
        QTRY_COMPARE(server.requestsTo(kTips).size(), before + 1);
        const Json body = server.requestsTo(kTips).back().json();
        // The 2nd is 13 days before the 15th. The missing end becomes the last second of the same
        // day, one second before midnight on the 3rd.
        QCOMPARE(body["startTime"], Json(1773532800 - 13 * 86400));
        QCOMPARE(body["endTime"], Json(1773532800 - 12 * 86400 - 1));
        QCOMPARE(body["groupDate"], Json("HOURS"));
    }

    void staffPageFooterAndReloads()
    {
        FeeView* view = openFee();
        QTRY_VERIFY(section("userList"));
        tapRow(section("userList"), 1);
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-staff"));
        QWidget* page = world->page();
        auto* total = page->findChild<QLabel*>(QStringLiteral("breakdownTotal"));
        QCOMPARE(total->text(), QStringLiteral("12.50"));  // the handed rows 10 and 2.5
        // The page first shows the rows and total handed over by the overview; its own request is
        // sent when the period changes.
        QVERIFY(server.requestsTo(kUserFee).empty());
        world->saveScreenshot(QStringLiteral("fee-staff"));

        // The total of 7 differs on purpose from the row sum of 4, so the check shows that a total
        // in the answer wins over adding up the rows.
        server.onEnvelope("POST", kUserFee, 200, "success", Json::parse(R"({"User":[{"userName":"A","amount":3},{"userName":"B","amount":1}],"total":7})"));
        const size_t tipLoads = server.requestsTo(kTips).size();
        click(page, "previousPeriod");
        QTRY_COMPARE(total->text(), QStringLiteral("7"));
        QCOMPARE(column(page->findChild<BreakdownList*>(QStringLiteral("breakdownRows")), 0), (QStringList {"A", "B"}));
        QTRY_COMPARE(server.requestsTo(kTips).size(), tipLoads + 1);  // the overview reloads too
        const Json body = server.requestsTo(kUserFee).back().json();
        // The previous day, one second short of today's midnight: 1773446400 to 1773532799. Shop,
        // area and tenant stay as in the overview's request.
        QCOMPARE(body.dump(), std::string(R"({"endTime":1773532799,"groupDate":"HOURS","setAreaId":1,"shopId":11,"startTime":1773446400,"sysTenantId":5})"));
        QCOMPARE(stripText(page), QStringLiteral("03-14"));
        QCOMPARE(fee()->selectDate(), QStringLiteral("03月14日"));  // the overview's own text
        Navigator::instance().back();
        // The step made on the staff page also moved the overview's period, so the strip shows the
        // new day on return.
        QTRY_COMPARE(stripText(view), QStringLiteral("03-14"));
    }

    void breakdownFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("total");
        // For these two codes the toast has a text of its own; the server's message, "x", does not
        // appear. The handed rows are gone and the total is "0".
        QTest::newRow("code -1") << -1 << QByteArray("null") << "Network request timeout Error code:-1" << QStringList() << "0";
        QTest::newRow("code 500") << 500 << QByteArray("null") << "System exception Error code:500" << QStringList() << "0";
        // This answer has its rows under "typeList" and no total, so the 2.50 shown comes from its
        // single row.
        QTest::newRow("fallback list") << 200 << QByteArray(R"({"typeList":[{"typeId":0,"taxRate":5,"amount":2.5}]})") << ""
                                       << QStringList {tr_(QStringLiteral("无分类")) + ",5%"} << "2.50";
    }
    void breakdownFailures()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, data);
        QFETCH(QString, toast);
        QFETCH(QStringList, names);
        QFETCH(QString, total);
        FeeView* view = openFee();
        QTRY_VERIFY(section("typeList"));
        tapRow(section("typeList"), 0);
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-type"));
        QWidget* page = world->page();
        server.onEnvelope("POST", kTypeFee, code, "x", Json::parse(data.toStdString()));
        // Clears the overlay so that the toast compared at the end belongs to this request.
        world->overlay->dismiss();
        click(page, "previousPeriod");
        // Waiting for the request keeps the checks below from reading the page as it was before
        // the click.
        QTRY_COMPARE(server.requestsTo(kTypeFee).size(), size_t(1));
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->isVisible());
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->text(), total);
        QCOMPARE(column(page->findChild<BreakdownList*>(QStringLiteral("breakdownRows")), 0), names);
        QTRY_COMPARE(world->toast(), toast);
        Q_UNUSED(view);
    }

    // With no shop to ask for, the page sends nothing and its spinner turns until the next
    // period change: no retry control, no empty list that would read as "no tips".
    void breakdownWithoutShopKeepsItsSpinner()
    {
        openFee();
        QTRY_VERIFY(section("userList"));
        tapRow(section("userList"), 0);
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-staff"));
        QWidget* page = world->page();
        ScreenWorld::home()->setSaleShop(Json::object());
        // Clearing the shop is not enough, since a load looks for one by itself; the lookup has to
        // fail as well.
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 500, "x");  // nor can one be found
        click(page, "previousPeriod");
        QVERIFY(waitUntilQuiet());  // the overview's own load under the page has ended too
        QVERIFY(server.requestsTo(kUserFee).empty());
        auto* spinner = page->findChild<LoadingSpinner*>();
        QVERIFY(spinner && spinner->isVisible());
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->isVisible());
        for (auto* retry : page->findChildren<LoadRetryIcon*>())
            QVERIFY(!retry->isVisible());
        // With a shop again, the next period change loads normally. The answer has no total, so
        // the "3" comes from the row.
        world->useShop();
        server.onEnvelope("POST", kUserFee, 200, "success", Json::parse(R"({"User":[{"userName":"A","amount":3}]})"));
        click(page, "previousPeriod");
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->isVisible());
        QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->text(), QStringLiteral("3"));
        QVERIFY(!spinner->isVisible());
    }

    void itemsRowOpensTheTipItems()
    {
        FeeView* view = openFee();
        QTRY_VERIFY(section("goodsList"));
        tapRow(section("goodsList"), 2);
        QTRY_COMPARE(world->route(), QStringLiteral("/goods"));
        QWidget* page = world->page();
        // The item page belongs to the sales module, but opened from here it shows the tip rows
        // with their refund forms unchanged.
        QCOMPARE(column(page->findChild<BreakdownList*>(QStringLiteral("breakdownRows")), 1), (QStringList {"-2", "(3 - 1)", "2.50", "4", "(0 - 2)"}));
        QCOMPARE(stripText(page), QStringLiteral("03-15"));
        const size_t tipLoads = server.requestsTo(kTips).size();
        server.onEnvelope("POST", kTips, 200, "success", Json::parse(R"({"goodsList":[{"goodsName":"Scone","num":1,"amount":2}],"num":1})"));
        click(page, "previousPeriod");
        QTRY_COMPARE(column(page->findChild<BreakdownList*>(QStringLiteral("breakdownRows")), 0), QStringList {"Scone"});
        // One request for the page and one for the overview under it, both the tip request.
        QTRY_COMPARE(server.requestsTo(kTips).size(), tipLoads + 2);
        // Neither sales path may be called: the item page has to go on asking for tips after a
        // period change.
        QVERIFY(server.requestsTo("/m/zorvApp/sale/getGoodsSell").empty());
        QVERIFY(server.requestsTo("/m/zorvApp/sale/getZorvSell").empty());
        QCOMPARE(server.requestsTo(kTips).back().json()["startTime"], Json(1773446400));
        Q_UNUSED(view);
    }

    void itemsRowNeedsTheSalesMenu()
    {
        // This menu opens the staff page but not the item page, which separates the two
        // permissions.
        FeeView* view = openFee(Json::parse(R"([{"id":141,"menuDtoList":[{"id":149}]}])"));
        QTRY_VERIFY(section("goodsList"));
        tapRow(section("goodsList"), 0);
        // A check that nothing happened needs the tap's effects to be over, or it would pass
        // simply by being early.
        QVERIFY(waitForRequestsToEnd());  // what the tap set off has run
        QCOMPARE(world->route(), QStringLiteral("/fee"));
        tapRow(section("userList"), 0);  // the tip pages are granted
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-staff"));
        Q_UNUSED(view);
    }

    void reopenedOverviewStartsAfresh()
    {
        openFee();
        QTRY_VERIFY(section("goodsList"));
        // QPointer turns null when the controller is deleted, which is how the case sees that
        // leaving the screen really ended it.
        QPointer<FeeController> first = fee();
        first->range.step(true);
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        QTRY_VERIFY(!first);
        Navigator::instance().offAllNamed(QStringLiteral("/fee"));
        QVERIFY(fee());
        // The new controller starts from the clock's today; the step made on the old one has not
        // been carried over.
        QCOMPARE(fee()->range.startTime, 1773532800LL);
    }

    // The demo service's tips of a whole day, as a new user sees them after choosing "/fee". The
    // day is yesterday: today has no tips before the demo shops open, so the hour of the run
    // must not matter.
    void demoTipsOfAWholeDay()
    {
        StatisticsRange::clock() = [] { return QDateTime::currentDateTime().addDays(-1); };
        // Replaces the scripted answer from init with the demo service's, which also answers the
        // category page's own request later on.
        DemoFees::install(server);
        FeeView* view = openFee();
        QTRY_VERIFY(section("userList"));
        QCOMPARE(column(section("userList"), 0), (QStringList {"Mira Okafor", "Tomas Lind", "Yuki Sato"}));
        QVERIFY(!column(section("goodsList"), 0).isEmpty());
        world->saveScreenshot(QStringLiteral("fee-demo"));
        tapRow(section("typeList"), 0);
        QTRY_COMPARE(world->route(), QStringLiteral("/fee-type"));
        click(world->page(), "previousPeriod");
        QTRY_COMPARE(server.requestsTo(kTypeFee).size(), size_t(1));
        QTRY_VERIFY(!column(world->page()->findChild<BreakdownList*>(QStringLiteral("breakdownRows")), 0).isEmpty());
        world->saveScreenshot(QStringLiteral("fee-type-demo"));
        Q_UNUSED(view);
    }
};

QTEST_MAIN(TestFee)
#include "tst_fee.moc"
