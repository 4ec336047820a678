/*
 * Runs the sales overview, its breakdown pages and its calendar on screen against a scripted back
 * office, and checks what is drawn, what a screen reader is told and which requests are sent. A
 * case scripts its answers first, then opens "/sale", which starts the loads, and then polls with
 * the QTRY macros until the page has caught up. The answers travel through the controllers into
 * labels, bars and rows, and the assertions read those widgets, the controller's state and the
 * server's request log. One server serves the whole run, while init() gives each case a fresh
 * session, an empty request log and a clock fixed at 2024-05-15 14:30. Application-wide settings
 * that init() does not restore, such as the layout direction, must be put back by the case that
 * changes them.
 */
#include "constant/FontStyleConstant.h"
#include "constant/Messages.h"
#include "DemoSales.h"
#include "modules/sales/category/CategoryBinding.h"
#include "modules/sales/category/CategoryView.h"
#include "modules/sales/discount/DiscountBinding.h"
#include "modules/sales/discount/DiscountView.h"
#include "modules/sales/goods/GoodsBinding.h"
#include "modules/sales/goods/GoodsView.h"
#include "modules/sales/sale/SaleBinding.h"
#include "modules/sales/sale/SaleView.h"
#include "modules/sales/staff/StaffBinding.h"
#include "modules/sales/staff/StaffView.h"
#include "services/session/HomeController.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "support/SessionTestSupport.h"
#include "support/TextFit.h"
#include "toolkit/ListContainer.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Navigator.h"
#include "toolkit/PageView.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "widget/CalendarPage.h"
#include "widget/ListPageLoadGate.h"
#include "widget/LoadRetryIcon.h"
#include "widget/statistics/Bar.h"
#include "widget/statistics/BreakdownList.h"
#include "widget/statistics/SaleBreakdownView.h"
#include "widget/statistics/SaleRowText.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <ctime>

using namespace testsupport;
using toolkit::Navigator;

namespace {

Json saleViewJson(const char* text)
{
    return Json::parse(text);
}

// The binding is held by a shared pointer inside the callback, so copies of the entry share one
// Binding and each call runs dependencies() on that same object. The page callback, in contrast,
// builds a new View at each call.
template <class Binding, class View>
toolkit::RouteEntry route(const char* name)
{
    toolkit::RouteEntry p;
    p.name = QString::fromLatin1(name);
    auto binding = std::make_shared<Binding>();
    p.binding = [binding] { binding->dependencies(); };
    p.page = [] { return new View; };
    return p;
}

// The shop picker stands in with a page that answers the second shop as soon as it opens.
toolkit::RouteEntry pickerRoute()
{
    toolkit::RouteEntry p;
    p.name = QStringLiteral("/select-shop");
    p.page = [] {
        auto* w = new QWidget;
        // The zero timer puts the answer off until the event loop runs again, by which time this
        // callback has returned the page. Calling back() right here would try to leave a page the
        // navigator had not yet received.
        QTimer::singleShot(0, [] {
            Json result = Json::object();
            // Shop 22 differs from shop 21, which init() stores, so a request sent after the pick
            // can be told from one sent before it.
            result["shop"] = Json::parse(R"({"setAreaId":2,"shopId":22,"setAreaName":"Harbour","shopName":"Dock"})");
            Navigator::instance().back(QVariant::fromValue(result));
        });
        return w;
    };
    return p;
}

// The two names stand on either side of the length limit for a row: 18 units are shown whole,
// while 19 are cut to the first 18 and closed with "···".
const QString eighteen = QStringLiteral("Eighteen-letter-ab");   // 18 units
const QString saleViewNineteen = QStringLiteral("Nineteen-letters-ab");  // 19 units

// Returns the amounts as the texts the rows hold, not as numbers, so comparing two results tells
// whether the displayed figures changed.
QStringList amounts(BreakdownList* list)
{
    QStringList out;
    for (const auto& line : list->lines())
        out << line.amount;
    return out;
}

// Gives the names after any shortening, so a long one is expected here with its dots and not as
// the server sent it.
QStringList names(BreakdownList* list)
{
    QStringList out;
    for (const auto& line : list->lines())
        out << line.name;
    return out;
}

}  // namespace

// Qt Test runs the private slots as cases, and a slot ending in "_data" supplies the rows its
// namesake is run with. A failed QVERIFY or QCOMPARE returns from the function it stands in, so
// whatever must be undone after a case belongs before the check or in init() and cleanup().
class TestSaleView : public QObject {
    Q_OBJECT
private:
    // One server for all cases, started in initTestCase(). It is declared before the world that is
    // built on it, so it is also destroyed after it. A case that stops it has to start it again
    // for those that follow.
    FakeBackOffice server;
    // Rebuilt by init() for each case and for each data row, and released at the end of cleanup().
    std::unique_ptr<SessionWorld> world;

    // `sellDelayMs` holds the summary's answer back, so that a load is seen under way.
    void scriptOverview(int sellDelayMs = 0)
    {
        // The two rows cover both forms of a quantity: 5 sold with 2 refunded reads "(5 - 2)", and
        // 0 sold with 2 refunded reads "-2". Their amounts add up to 12.50 + 7.25 = 19.75, the
        // total the goods page has to show.
        Json goods = Json::array();
        goods.push_back({{"goodsName", eighteen.toStdString()}, {"num", 5}, {"refundNum", 2}, {"amount", 12.5}});
        goods.push_back({{"goodsName", saleViewNineteen.toStdString()}, {"num", 0}, {"refundNum", 2}, {"amount", 7.25}});
        Json data = Json::object();
        // Fees and goods share the first section with the fee on top, so row 0 is "Service" and
        // rows 1 and 2 are goods. Cases that tap a row by its index depend on this order.
        data["Fee"] = saleViewJson(R"([{"feeName":"Service","amount":3}])");
        data["Goods"] = goods;
        // The row with "typeId" 0 must lose its own name and read "No category", which is why it
        // is called "Ignored" here. Its count of 1.5 shows up as "1.50".
        data["Type"] = saleViewJson(R"([{"typeId":0,"typeName":"Ignored","num":1.5,"amount":4},{"typeId":4,"typeName":"Tea","num":2,"amount":6}])");
        // Ann's zero amount leaves the staff section with nothing to show, so this script gives
        // three visible sections and not four.
        data["User"] = saleViewJson(R"([{"userName":"Ann","amount":0}])");
        // A discount row keeps its own name, whatever its "typeId": only categories read "No category".
        data["Discount"] = saleViewJson(R"([{"typeId":0,"typeName":"Happy","num":1,"amount":-2}])");
        // The list holds both the stored shop 21 and shop 22 that the picker answers, so either
        // one is found when the shop is checked.
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok",
                          saleViewJson(R"([{"setAreaId":2,"setAreaName":"Harbour","zorvShopList":[{"shopId":21,"shopName":"Pier"},{"shopId":22,"shopName":"Dock"}]}])"));
        // The hours add up to the summary: 10 + 2 receipts make 12, and 100 + 245.5 make 345.5.
        // The hour at 10 has no sales and must give no bar, and 28.789 tests the rounding to
        // "28.79".
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok",
                          saleViewJson(R"({"num":12,"amount":345.5,"aveAmount":28.789,"saleList":[
                            {"date":"2024-05-15 09","amount":100,"aveAmount":10,"num":10},
                            {"date":"2024-05-15 10","amount":0,"aveAmount":0,"num":0},
                            {"date":"2024-05-15 11","amount":245.5,"aveAmount":20,"num":2}]})"),
                          sellDelayMs);
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 200, "ok", data);
        server.onEnvelope("POST", "/m/zorvApp/sale/getGoodsSell", 200, "ok", saleViewJson(R"({"Goods":[{"goodsName":"Cake","num":1,"amount":9}],"total":135.5})"));
    }

    // Returns as soon as the page is there, without waiting for its data, so callers must poll
    // before they read figures. The cast gives null when the current page is not the overview.
    SaleView* openOverview()
    {
        Navigator::instance().offAllNamed(QStringLiteral("/sale"));
        auto* view = qobject_cast<SaleView*>(Navigator::instance().currentPage());
        return view;
    }

    static SaleController* sale() { return toolkit::find<SaleController>(); }

    // Keeps the visible lists only, so a section without rows or one hidden during a load is not
    // counted. On the overview, index 0 holds fees and goods, 1 categories, 2 discounts and 3
    // staff. An index shifts if a section before it is hidden.
    QList<BreakdownList*> sections(QWidget* view)
    {
        QList<BreakdownList*> out;
        for (auto* list : view->findChildren<BreakdownList*>())
            if (list->isVisible())
                out << list;
        return out;
    }

    // What a user sees of the sections: every section laid out at its full height inside the
    // list (none cut to a sliver), and the first row on screen where a tap reaches it.
    bool sectionsReachable(QWidget* view, int expected)
    {
        // The count has to match exactly. `expected` must be at least 1, because the first list is
        // read below without another check.
        const auto lists = sections(view);
        if (lists.size() != expected)
            return false;
        for (BreakdownList* list : lists) {
            QWidget* box = list->parentWidget();
            // Each list must be tall enough for all its rows, and its box must end inside the
            // parent. QRect::bottom() is the last row of pixels, so a box 400 high at the top of a
            // parent 400 high ends at 399 and passes, while one pixel more fails.
            if (list->height() < list->rowHeight() * int(list->lines().size()) || !box->parentWidget()
                || box->geometry().bottom() >= box->parentWidget()->height())
                return false;
        }
        QWidget* window = view->window();
        // The centre of the first row is looked up from the window down, the way a real tap finds
        // its target. If a spinner or an overlay lies over the row, childAt() returns that widget
        // and the check fails.
        const QPoint firstRow = lists[0]->mapTo(window, lists[0]->rowRect(0).center());
        return window->rect().contains(firstRow) && window->childAt(firstRow) == lists[0];
    }

    void setLanguage(QLocale::Language language)
    {
        // Chinese is pinned to China, while other languages leave the territory open.
        toolkit::Translations::instance().setLocale(QLocale(language, language == QLocale::Chinese ? QLocale::China : QLocale::AnyTerritory));
    }

private slots:
    void initTestCase()
    {
        // The zone must be set before any local time is computed, and tzset() makes the C library
        // read it again. Day borders depend on it: the start time 1715616000 that is checked later
        // is midnight of 2024-05-14 in this zone.
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        Messages::install();
        QVERIFY(server.start() > 0);
    }

    void init()
    {
        const QDateTime fixed = QDateTime::fromString(QStringLiteral("2024-05-15 14:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // clock() hands out the function the statistics code asks for the time, so assigning to it
        // sets the time for the whole program. Setting it here also undoes the real clock that the
        // demo cases install. The fixed day is a Wednesday, so "this week" starts on Monday 05-13.
        StatisticsRange::clock() = [fixed] { return fixed; };
        // Brings back English after a case that changed the language, before any page of this case
        // is built.
        setLanguage(QLocale::English);
        // The server outlives the cases, so both the scripted answers and the request log are
        // emptied. Counts such as "one request" hold only from this point on.
        server.clearScripts();
        server.clearRequests();
        world = std::make_unique<SessionWorld>(server);
        // Window, page host and overlay are each given the same 430 by 800, and the adapter is
        // told that size too, so scaled widths and fonts agree with the space the pages really
        // have.
        world->window.resize(430, 800);
        world->pageHost->resize(430, 800);
        world->overlay->resize(430, 800);
        toolkit::ScreenAdapter::instance().update(QSizeF(375, 812), QSizeF(430, 800));
        Navigator::instance().setRoutes({route<SaleBinding, SaleView>("/sale"), route<GoodsBinding, GoodsView>("/goods"),
                                         route<CategoryBinding, CategoryView>("/category"),
                                         route<DiscountBinding, DiscountView>("/discount"), route<StaffBinding, StaffView>("/staff"), pickerRoute()});
        // Token, user and shop are in place before any page opens. Shop 21 is therefore the one
        // the overview asks figures for until a case picks another.
        auto* home = SessionWorld::home();
        home->setToken(QStringLiteral("tok"));
        home->userDetail = UserDetail::fromJson(saleViewJson(R"({"id":17,"sysTenantId":5,"loginName":"owner@demo"})"));
        home->setSaleShop(saleViewJson(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
    }
    void cleanup()
    {
        // tryFind() is used because some cases, such as the one on the amount column, never open
        // the overview and so may have no controller. Cancelling comes before the wait below, so a
        // request still held back does not have to be sat out.
        if (auto* c = toolkit::Registry::instance().tryFind<SaleController>())
            c->cancelInFlight();
        QVERIFY(waitForRequestsToEnd());  // nothing of this case reaches the next one's request log
        // Navigator and registry are shared instances that live on after the case, so they are
        // cleared while the world's window still exists. The world itself goes last.
        Navigator::instance().resetForTests();
        toolkit::Registry::instance().resetForTests();
        world.reset();
    }

    void overviewShowsTilesChartAndSections()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QVERIFY(view);
        // Polls until the three sections are visible, so everything read after this line comes
        // from the finished load.
        QTRY_COMPARE_WITH_TIMEOUT(sections(view).size(), 3, testsupport::waitMs(20000));  // staff has only zero amounts

        QStringList tiles;
        // The tiles share one object name, and findChildren() returns them in child order, which
        // the expected list relies on.
        for (auto* tile : view->findChildren<QLabel*>(QStringLiteral("summaryTile")))
            tiles << tile->text();
        QCOMPARE(tiles, (QStringList {"12", "345.50", "28.79"}));
        // Each figure is read with its caption, and the card, a row of the page's list, with its
        // heading and all three.
        QStringList said;
        // Reads the same three tiles through the accessibility interface, where each figure must
        // carry its caption: "12" on screen is "Receipts: 12" when read aloud.
        for (auto* tile : view->findChildren<QLabel*>(QStringLiteral("summaryTile")))
            said << QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name);
        QCOMPARE(said, (QStringList {"Receipts: 12", "Net sales: 345.50", "Average sale: 28.79"}));
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view->findChild<toolkit::ListContainer*>(QStringLiteral("summaryPage")));
        QVERIFY(page && page->childCount() >= 1);
        QCOMPARE(page->child(0)->text(QAccessible::Name),
                 QStringLiteral("Sales summary, Receipts: 12, Net sales: 345.50, Average sale: 28.79"));
        // The captions under the tiles are read with their figures, never a second time alone.
        QStringList captionsAlone;
        // The lambda calls itself, which needs a declared type: with `auto` it could not be named
        // inside its own body. It captures by reference, so it may be used only while this
        // function runs.
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; node && i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                // An accessible child may be null, and such an entry is passed over.
                if (!child)
                    continue;
                const QString name = child->text(QAccessible::Name);
                // (The chart is named "Net sales" too, by the figure its bars show.)
                if (child->role() == QAccessible::StaticText
                    && (name == QLatin1String("Receipts") || name == QLatin1String("Net sales") || name == QLatin1String("Average sale")))
                    captionsAlone << name;
                walk(child);
            }
        };
        walk(QAccessible::queryAccessibleInterface(view));
        QVERIFY2(captionsAlone.isEmpty(), qPrintable(captionsAlone.join(QStringLiteral(", "))));
        auto* chart = view->findChild<Bar*>();
        // Three hours were sent and the one with amount 0 is left out, so bar 0 is 09:00 and bar 1
        // is 11:00.
        QCOMPARE(chart->currentBars().size(), size_t(2));  // the empty hour gives no bar
        QCOMPARE(chart->currentBars()[0].label, QStringLiteral("09:00"));
        QVERIFY(!chart->labelsRotated());

        const auto lists = sections(view);
        // The 18-unit name stays whole, while the 19-unit one becomes "Nineteen-letters-a"
        // followed by the dots.
        QCOMPARE(names(lists[0]), (QStringList {"Service", eighteen, saleViewNineteen.left(18) + QStringLiteral("···")}));
        QCOMPARE(lists[0]->lines()[1].quantity, QStringLiteral("(5 - 2)"));
        // With nothing sold and 2 refunded the text is just "-2", not "(0 - 2)".
        QCOMPARE(lists[0]->lines()[2].quantity, QStringLiteral("-2"));
        QCOMPARE(lists[0]->lines()[1].amount, QStringLiteral("12.50"));
        QCOMPARE(names(lists[1]), (QStringList {"No category", "Tea"}));
        QCOMPARE(lists[1]->lines()[0].quantity, QStringLiteral("1.50"));
        QCOMPARE(names(lists[2]), (QStringList {"Happy"}));

        // A screen reader reads every row and the chart's values, not only the headings.
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(lists[0]);
        QCOMPARE(rows->childCount(), 3);
        // A fee has no quantity, so its row is read as name and amount alone. The goods row below
        // puts "x (5 - 2)" between the two.
        QCOMPARE(rows->child(0)->text(QAccessible::Name), QStringLiteral("Service, 3"));
        QCOMPARE(rows->child(1)->text(QAccessible::Name), eighteen + QStringLiteral(", x (5 - 2), 12.50"));
        QAccessibleInterface* values = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(values->childCount(), 2);
        // The second accessible value belongs to 11:00, which shows that the hour without sales is
        // missing for a screen reader as well as on screen.
        QCOMPARE(values->child(1)->text(QAccessible::Name), QStringLiteral("11:00: 245.50"));
        QCOMPARE(view->findChild<QPushButton*>(QStringLiteral("periodText"))->text(), QStringLiteral("05-15"));
    }

    // A check of the stored shop that is not answered with code 200, or lists no shop, leaves
    // "SelectStore" as it was and the overview shows that shop's figures, not a retry icon.
    void unusableShopCheckKeepsSelectStoreAndShowsTheDay_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("data");
        // The text is parsed as JSON later, so "null" becomes a JSON null as the data of the
        // failing answer.
        QTest::newRow("code 500") << 500 << "null";
        QTest::newRow("empty area list") << 200 << "[]";
    }
    void unusableShopCheckKeepsSelectStoreAndShowsTheDay()
    {
        QFETCH(int, code);
        QFETCH(QString, data);
        const Json stored = SessionWorld::home()->saleShop;
        // The shop is written to the preferences first and waited for, so that `before` holds a
        // real value. Comparing with an empty preference would prove nothing.
        SessionWorld::home()->persistSelectedShop(stored, QStringLiteral("sale"));
        QTRY_VERIFY(!SessionWorld::pref("SelectStore").isEmpty());
        const QString before = SessionWorld::pref("SelectStore");
        scriptOverview();
        // Scripted after scriptOverview(), which sets a good answer for the same path. In the
        // opposite order the good one would take its place and the case would test nothing.
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", code, "x", Json::parse(data.toStdString()));
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(sectionsReachable(view, 3), testsupport::waitMs(20000));
        for (auto* retry : view->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChildren<LoadRetryIcon*>())
            QVERIFY(!retry->isVisible());
        // Exactly one summary request may go out, and it must carry the stored shop. Neither a
        // skipped load nor a second one passes.
        const auto asked = server.requestsTo("/m/zorvApp/sale/getZorvSell");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked.front().json()["shopId"], stored["shopId"]);
        // Both copies are compared, the stored preference and the shop held in memory, since
        // either could be overwritten without the other.
        QCOMPARE(SessionWorld::pref("SelectStore"), before);
        QCOMPARE(SessionWorld::home()->saleShop, stored);
    }

    // The sections come on screen after every way of loading, without a resize.
    void sectionsOnScreenAfterEachLoad_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("first load") << "first";
        QTest::newRow("period step") << "period";
        QTest::newRow("period step after a resize") << "resize";
        QTest::newRow("pull to refresh") << "refresh";
        QTest::newRow("shop change") << "shop";
        QTest::newRow("retry after a failure") << "retry";
    }
    void sectionsOnScreenAfterEachLoad()
    {
        QFETCH(QString, event);
        scriptOverview();
        // Only the summary's answer is replaced with a failure, so this line has to follow
        // scriptOverview().
        if (event == QLatin1String("retry"))
            server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 500, "busy");
        SaleView* view = openOverview();
        if (event == QLatin1String("retry")) {
            // The failure must have arrived before the good answers are scripted. Otherwise the
            // first request could still be met by a good one, and there would be no retry icon to
            // tap.
            QTRY_VERIFY_WITH_TIMEOUT(sale()->summaryFailed(), testsupport::waitMs(20000));
            scriptOverview();
            world->overlay->dismiss();
            QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChild<LoadRetryIcon*>(), Qt::LeftButton);
        }
        // Every event starts from a page that is completely loaded, including the retry, whose tap
        // above has by then brought its figures.
        QTRY_VERIFY_WITH_TIMEOUT(sectionsReachable(view, 3), testsupport::waitMs(20000));
        if (event == QLatin1String("resize")) {
            // A resize builds the page anew over the same controller; its period strip must
            // still load the period it steps to.
            Navigator::instance().rebuildAll();
            // The rebuild puts a new page in place of the old, so `view` has to be fetched again
            // before it is used. The assignment stands inside the polled condition and is repeated
            // until a SaleView is current.
            QTRY_VERIFY((view = qobject_cast<SaleView*>(Navigator::instance().currentPage())));
            QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        } else if (event == QLatin1String("period")) {
            QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        } else if (event == QLatin1String("refresh")) {
            auto* list = view->findChild<toolkit::ListContainer*>(QStringLiteral("summaryPage"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F5);
        } else if (event == QLatin1String("shop")) {
            QTest::mouseClick(view->window()->findChild<QWidget*>(QStringLiteral("shopIcon")), Qt::LeftButton);
        }
        if (event != QLatin1String("first") && event != QLatin1String("retry")) {
            // First waits for the new load to show itself. Without this step the next check could
            // pass at once on the sections still standing from the load before. The cases "first"
            // and "retry" start no further load here and would wait in vain.
            QTRY_VERIFY_WITH_TIMEOUT(sale()->summaryLoading() || sections(view).isEmpty(), testsupport::waitMs(20000));
            QTRY_VERIFY_WITH_TIMEOUT(sectionsReachable(view, 3), testsupport::waitMs(20000));
        }
        BreakdownList* items = sections(view)[0];
        // The tap goes to whatever widget lies at that point of the window, so a covering widget
        // would receive it and the route would not change. Row 1 is used because row 0 is the fee,
        // which opens nothing.
        QTest::mouseClick(view->window()->childAt(items->mapTo(view->window(), items->rowRect(1).center())), Qt::LeftButton,
                          {}, items->rowRect(1).center());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods"));
    }

    // A new load takes the rows of what was shown off the screen the moment it starts: while the
    // stepped day or the refreshed one is on its way, the card shows its spinner and nothing of
    // the old rows is drawn under it nor offered to a screen reader (it would read them as the
    // new period's); then the new rows are drawn.
    void loadDrawsNothingOfTheRowsBefore_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("period step") << "period";
        QTest::newRow("pull to refresh") << "refresh";
    }
    void loadDrawsNothingOfTheRowsBefore()
    {
        QFETCH(QString, event);
        // Collects the row texts that really reach the screen: the text must come from a
        // BreakdownList, and its inked area must overlap the part of it that is visible.
        const auto drawnRows = [](QWidget* view) {
            QStringList rows;
            for (const DrawnText& run : drawnTexts(view))
                if (qobject_cast<BreakdownList*>(run.widget) && !run.visible.intersected(run.ink).isEmpty())
                    rows << run.text;
            return rows;
        };
        // What a screen reader is offered of the rows: those of every list it is told is shown.
        const auto readRows = [](QWidget* view) {
            QStringList rows;
            for (auto* list : view->findChildren<BreakdownList*>()) {
                QAccessibleInterface* rowsRead = QAccessible::queryAccessibleInterface(list);
                for (int i = 0; rowsRead && !rowsRead->state().invisible && i < rowsRead->childCount(); ++i)
                    rows << rowsRead->child(i)->text(QAccessible::Name);
            }
            return rows;
        };
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(sectionsReachable(view, 3), testsupport::waitMs(20000));
        // Shows that both probes do find the rows when they are there, so their empty results
        // further down mean something.
        QTRY_VERIFY(drawnRows(view).contains(QStringLiteral("Service")));
        QVERIFY(readRows(view).contains(QStringLiteral("Service, 3")));
        // Holds the next summary back for 1000 ms, which leaves time to look at the page while its
        // load is under way.
        scriptOverview(1000);
        if (event == QLatin1String("period")) {
            QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        } else {
            auto* list = view->findChild<toolkit::ListContainer*>(QStringLiteral("summaryPage"));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F5);
        }
        auto* gate = view->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChild<ListPageLoadGate*>();
        // Compared directly and not polled: the spinner must be up, and the old rows gone, by the
        // time the click or key press returns. Polling would also accept old rows that linger for
        // a moment.
        QCOMPARE(gate->showing(), ListPageLoadGate::Showing::Loading);
        QCOMPARE(drawnRows(view), QStringList());
        QCOMPARE(readRows(view), QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(drawnRows(view).contains(QStringLiteral("Service")), testsupport::waitMs(20000));
        QVERIFY(sectionsReachable(view, 3));
    }

    // The amount column is as wide as its widest amount: no digit or minus sign is cut.
    void amountColumnFitsItsText_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("five digits") << "15044.65";
        QTest::newRow("negative") << "-1074.62";
        QTest::newRow("nine digits") << "123456789.00";
    }
    void amountColumnFitsItsText()
    {
        QFETCH(QString, amount);
        // The list is tested on its own, without page, session data or server answers.
        BreakdownList list;
        list.resize(toolkit::scaledWidth(343), 200);
        // The short "1.00" in the first row makes sure that the column follows the widest amount
        // and not the first one.
        list.setLines({{QStringLiteral("Tea"), QString(), QStringLiteral("1.00")}, {QStringLiteral("Cake"), QString(), amount}});
        const QFontMetrics fm(FontStyleConstant::font(400, toolkit::scaledFontSize(12)));
        // The text is measured with the weight and scaled size given here. The column must hold it
        // in full and still leave at least half of the list's width to the names.
        QVERIFY(list.amountColumnWidth(fm) >= fm.horizontalAdvance(amount));
        QVERIFY(list.amountColumnWidth(fm) <= list.width() / 2.0);
    }

    // In Arabic a Latin name shortened with "···" still reads on to its dots: they close the name
    // instead of jumping to its front, so the letters do not stand where the whole name would.
    void shortenedLatinNameKeepsItsDotsAtItsEnd()
    {
        // The direction is set on the application because the lists are created inside the lambda
        // and take it from there.
        qApp->setLayoutDirection(Qt::RightToLeft);
        auto painted = [](const QString& name) {
            BreakdownList list;
            list.resize(toolkit::scaledWidth(343), 200);
            list.setLines({{name, QString(), QStringLiteral("1.00")}});
            return list.grab().toImage();
        };
        // Both names begin with the same 18 letters. In a right-to-left row the text is set
        // against the right edge. Dots that close the name stand to the right of the letters and
        // push them left, whereas dots on the left would leave the letters where the whole name
        // has them.
        const QImage whole = painted(QStringLiteral("Nineteen-letters-a"));
        const QImage shortened = painted(QStringLiteral("Nineteen-letters-a···"));
        // Put back before the first check, because a failing check returns at once and would leave
        // the later cases in right-to-left layout.
        qApp->setLayoutDirection(Qt::LeftToRight);
        // The columns the whole name inks, in the name's half of the row (the right one).
        int first = whole.width(), last = -1;
        for (int x = whole.width() / 2; x < whole.width(); ++x)
            for (int y = 0; y < whole.height(); ++y) {
                const QColor c = whole.pixelColor(x, y);
                // A pixel counts as ink only if all three channels are below 90, which leaves out
                // a light background and the pale edges of the letters.
                if (c.red() < 90 && c.green() < 90 && c.blue() < 90) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        QVERIFY(last > first);
        // Both end columns belong to the name, hence the 1: from 300 to 380 there are 81 columns.
        // Only this strip is compared, so a difference outside the letters' place cannot make the
        // case pass.
        const QRect name(first, 0, last - first + 1, whole.height());
        QVERIFY(whole.copy(name) != shortened.copy(name));
    }

    // Every text of the overview has room for itself in each of the 18 languages.
    void overviewTextsFitInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"en", "zh_CN", "zh_TW", "es", "fr", "pt", "id", "de", "it", "pl", "ru", "vi", "th", "ja",
                                     "ko", "my", "km", "ar"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    void overviewTextsFitInEveryLanguage()
    {
        QFETCH(QString, language);
        // The language is set before the page opens, so its texts are laid out in that language
        // from the start.
        toolkit::Translations::instance().setLocale(QLocale(language));
        const bool rtl = language == QLatin1String("ar");
        qApp->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(sectionsReachable(view, 3), testsupport::waitMs(20000));
        // Pages still moving into place could report texts as cut, so the measurement waits until
        // they rest.
        testsupport::waitForPagesToSettle();
        // Measured while the layout direction still fits the language, but checked only after the
        // direction is restored, so that a failure does not carry over into the next case.
        const QStringList clipped = clippedTexts(view);
        // Pictures are saved only if this variable names a folder. Unset and empty both mean none,
        // and the check itself does not depend on it.
        const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            world->window.grab().save(QStringLiteral("%1/sale-%2.png").arg(dir, language));
        qApp->setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
    }

    // The title bar and the period band are named in the language shown, each name from that
    // language's table: German says "Shop" too, as its table has it.
    void titleBarIsNamedInTheLanguageShown_data()
    {
        // The language is followed by the three names expected for it: shop icon, previous arrow
        // and next arrow.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shop");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::newRow("en") << "en" << "Shop" << "Previous period" << "Next period";
        QTest::newRow("de") << "de" << "Shop" << "Vorheriger Zeitraum" << QString::fromUtf8("Nächster Zeitraum");
        QTest::newRow("es") << "es" << "Tienda" << QString::fromUtf8("Período anterior") << QString::fromUtf8("Período siguiente");
        QTest::newRow("ar") << "ar" << QString::fromUtf8("المتجر") << QString::fromUtf8("الفترة السابقة") << QString::fromUtf8("الفترة التالية");
    }
    void titleBarIsNamedInTheLanguageShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, shop);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        // The language changes under the screen shown, as the language menu changes it.
        toolkit::Translations::instance().setLocale(QLocale(language));
        Navigator::instance().rebuildAll();
        view = qobject_cast<SaleView*>(Navigator::instance().currentPage());
        QVERIFY(view);
        // Looks through the whole window, since the shop icon is reached from there in the other
        // cases as well. A missing or hidden widget gives "(not shown)", which makes a failure
        // readable and avoids using a null pointer.
        auto name = [view](const char* objectName) {
            QWidget* w = view->window()->findChild<QWidget*>(QLatin1String(objectName));
            QAccessibleInterface* node = w && w->isVisible() ? QAccessible::queryAccessibleInterface(w) : nullptr;
            return node ? node->text(QAccessible::Name) : QStringLiteral("(not shown)");
        };
        // The first name is polled, which gives the rebuilt page time to appear. The other two are
        // then expected at once.
        QTRY_COMPARE(name("shopIcon"), shop);
        QCOMPARE(name("previousPeriod"), previous);
        QCOMPARE(name("nextPeriod"), next);
    }

    void feeRowOpensNothingGoodsRowOpensTheWholeList()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_COMPARE_WITH_TIMEOUT(sections(view).size(), 3, testsupport::waitMs(20000));
        BreakdownList* items = sections(view)[0];
        QTest::mouseClick(items, Qt::LeftButton, {}, items->rowRect(0).center());
        QVERIFY(waitForRequestsToEnd());  // what the tap set off has run
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
        QTest::mouseClick(items, Qt::LeftButton, {}, items->rowRect(2).center());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods"));

        auto* page = qobject_cast<SaleBreakdownView*>(Navigator::instance().currentPage());
        QVERIFY(page);
        auto* rows = page->findChild<BreakdownList*>(QStringLiteral("breakdownRows"));
        // The fee of the overview's first section is not carried over: the goods page lists the
        // goods alone, with the same shortening of the long name.
        QCOMPARE(names(rows), (QStringList {eighteen, saleViewNineteen.left(18) + QStringLiteral("···")}));
        // The overview hands over no total: the footer sums the rows.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->text(), QStringLiteral("19.75"));
        // The page is filled from the rows the overview already had, so opening it must not send a
        // request of its own.
        QVERIFY(server.requestsTo("/m/zorvApp/sale/getGoodsSell").empty());

        // A period step on the page reloads the page and the overview under it, with one text.
        const size_t overviewLoads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        // The server sends a total of 135.5 next to a single row of 9. Showing "135.50" proves
        // that a total that was sent is preferred to the sum of the rows.
        QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->text(), QStringLiteral("135.50"), testsupport::waitMs(20000));
        QCOMPARE(names(rows), QStringList {"Cake"});
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), overviewLoads + 1);
        // The same day has two texts: the controller keeps the form with the month and day signs,
        // while the button shows "05-14".
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月14日"));
        QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("periodText"))->text(), QStringLiteral("05-14"));
        const Json body = server.requestsTo("/m/zorvApp/sale/getGoodsSell").back().json();
        QVERIFY(!body.contains("groupDate"));
        // The step goes from 05-15 to the day before, so the request starts at 1715616000, which
        // is 2024-05-14 00:00 at UTC+8.
        QCOMPARE(body["startTime"], Json(1715616000));
    }

    // With the demo service: a category, discount or staff page reloaded for another period shows,
    // under its rows, a total that is the sum of the amounts drawn in them.
    void demoBreakdownTotalIsTheSumOfItsRows_data()
    {
        // The number is the index into sections(), which is right only if all sections before it
        // are visible.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::newRow("category") << 1 << "/category" << "/m/zorvApp/sale/getTypeSell";
        QTest::newRow("discount") << 2 << "/discount" << "/m/zorvApp/sale/getDiscount";
        QTest::newRow("staff") << 3 << "/staff" << "/m/zorvApp/sale/getUserSell";
    }
    void demoBreakdownTotalIsTheSumOfItsRows()
    {
        QFETCH(int, section);
        QFETCH(QString, route);
        QFETCH(QString, path);
        StatisticsRange::clock() = [] { return QDateTime::currentDateTime(); };  // the demo sells on recent days
        DemoSales::install(server);
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        // Going one step back from the current week gives a week whose days are all over, so the
        // result does not depend on the weekday or hour of the run.
        view->periodSelector().choose(StatisticsRange::thisWeek);
        view->periodSelector().previous();
        // Waiting for more than `section` lists also makes the index below valid: for staff, index
        // 3, four must be visible.
        QTRY_VERIFY_WITH_TIMEOUT(sections(view).size() > section, testsupport::waitMs(20000));
        BreakdownList* list = sections(view)[section];
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(0).center());
        QTRY_COMPARE(Navigator::instance().currentRoute(), route);
        auto* page = Navigator::instance().currentPage();
        auto* rows = page->findChild<BreakdownList*>(QStringLiteral("breakdownRows"));
        auto* total = page->findChild<QLabel*>(QStringLiteral("breakdownTotal"));
        // Adds the amounts as they are printed, after rounding, and formats the sum the way the
        // rows are formatted. This is the total a user gets by adding up the visible figures.
        auto rowsSum = [rows] {
            double sum = 0;
            for (const auto& line : rows->lines())
                sum += line.amount.toDouble();
            return SaleRowText::number(sum);
        };
        QCOMPARE(total->text(), rowsSum());
        const std::string servicePath = path.toStdString();
        // Remembered so that the arrival of the new rows can be recognised by their different
        // amounts.
        const QStringList firstAmounts = amounts(rows);
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        // This path is asked only once the page reloads for another period, so a first entry in
        // the log shows that the tap took effect.
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo(servicePath).empty(), testsupport::waitMs(20000));
        // The request can be logged while the old rows are still standing or after they have been
        // cleared. Both states are ruled out before the total is compared again.
        QTRY_VERIFY_WITH_TIMEOUT(!amounts(rows).isEmpty() && amounts(rows) != firstAmounts, testsupport::waitMs(20000));
        QCOMPARE(total->text(), rowsSum());
        // The new total is laid out on the next pass of the layout: wait for it.
        QTRY_VERIFY(total->isVisible() && total->width() >= total->sizeHint().width());
    }

    void breakdownTransportFailureToasts()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_COMPARE_WITH_TIMEOUT(sections(view).size(), 3, testsupport::waitMs(20000));
        BreakdownList* items = sections(view)[0];
        QTest::mouseClick(items, Qt::LeftButton, {}, items->rowRect(1).center());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods"));
        server.stop();  // the service is gone: a transport failure
        auto* page = Navigator::instance().currentPage();
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world->overlay->text(), QStringLiteral("Network request timeout Error code:-1"), testsupport::waitMs(8000));
        // After the failed load nothing of the old total of 19.75 may remain. The text is a plain
        // "0" without decimals.
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("breakdownTotal"))->text(), QStringLiteral("0"));
        // The later cases use this same server, so it is started again and made the fake service
        // once more before the case ends.
        QVERIFY(server.start() > 0);
        useFakeService(server);
    }

    // The period arrows are named for what they do, and the period choices are radios, the
    // current one checked, as a screen reader reads them.
    void periodControlsReadAsTheyAre()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        QAccessibleInterface* previous = QAccessible::queryAccessibleInterface(view->findChild<QWidget*>(QStringLiteral("previousPeriod")));
        QAccessibleInterface* next = QAccessible::queryAccessibleInterface(view->findChild<QWidget*>(QStringLiteral("nextPeriod")));
        QCOMPARE(previous->text(QAccessible::Name), QStringLiteral("Previous period"));
        QCOMPARE(next->text(QAccessible::Name), QStringLiteral("Next period"));

        QPushButton* periodText = view->findChild<QPushButton*>(QStringLiteral("periodText"));
        // Opens the dialog by keyboard alone, as someone using a screen reader would.
        periodText->setFocus(Qt::TabFocusReason);
        QTest::keyClick(periodText, Qt::Key_Return);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        // The open dialog is named by its title.
        QWidget* dialog = nullptr;
        // The dialog is searched for from the window, not from the overview. The assignment inside
        // the polled condition repeats the search until it is found.
        QTRY_VERIFY((dialog = Navigator::instance().host()->window()->findChild<QWidget*>(QStringLiteral("rangeDialog"))));
        QAccessibleInterface* dialogNode = QAccessible::queryAccessibleInterface(dialog);
        QCOMPARE(dialogNode->role(), QAccessible::Dialog);
        QCOMPARE(dialogNode->text(QAccessible::Name), QStringLiteral("Select period"));
        QList<QRadioButton*> choices;
        QTRY_VERIFY(!(choices = Navigator::instance().host()->window()->findChildren<QRadioButton*>(QStringLiteral("rangeChoice"))).isEmpty());
        int checked = 0;
        for (QRadioButton* choice : choices) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(choice);
            QCOMPARE(node->role(), QAccessible::RadioButton);
            QCOMPARE(node->text(QAccessible::Name), choice->text());
            QVERIFY(node->state().checkable);
            // Each choice must be checked exactly when its key is today's, which covers the wrong
            // ones as well as the right one.
            QCOMPARE(bool(node->state().checked), choice->property("rangeKey").toString() == StatisticsRange::today);
            checked += node->state().checked ? 1 : 0;
        }
        // The loop would also pass if there were no choice for today at all. Counting exactly one
        // checked radio excludes that.
        QCOMPARE(checked, 1);
    }

    void arrowsDialogAndCalendar()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        auto* text = view->findChild<QPushButton*>(QStringLiteral("periodText"));
        auto* next = view->findChild<QWidget*>(QStringLiteral("nextPeriod"));
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QTest::mouseClick(next, Qt::LeftButton);  // today is the end: nothing
        QVERIFY(waitForRequestsToEnd());  // a request the tap had started would have been sent by now
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads);
        QTest::mouseClick(view->findChild<QWidget*>(QStringLiteral("previousPeriod")), Qt::LeftButton);
        // The text changes with the tap itself, before any answer arrives, so it is compared
        // without polling. The request is then waited for.
        QCOMPARE(text->text(), QStringLiteral("05-14"));
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads + 1);

        // The dialog: "This week" reloads, then "Custom Period" opens the calendar.
        QTest::mouseClick(text, Qt::LeftButton);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        {
            // Centred on the width it really has, inside the window, once it is laid out.
            QWidget* window = Navigator::instance().host()->window();
            auto* card = Navigator::instance().host()->findChild<QWidget*>(QStringLiteral("rangeDialog"));
            QVERIFY(card);
            // Compares the free space on both sides. A card 330 wide at x 50 in a window 430 wide
            // has its last column at 379, which leaves 430 - 1 - 379 = 50 on the right. A
            // difference of 1 is allowed for widths that cannot be halved evenly.
            auto placed = [window, card] {
                const QRect r(card->mapTo(window, QPoint(0, 0)), card->size());
                return r.width() > 0 && window->rect().contains(r) && qAbs(r.left() - (window->width() - 1 - r.right())) <= 1;
            };
            QTRY_VERIFY2(placed(), qPrintable(QStringLiteral("dialog at %1 in a window %2 wide")
                                                  .arg(card->mapTo(window, QPoint(0, 0)).x()).arg(window->width())));
        }
        // Looks the radio up again at each call, because every opening of the dialog is a new
        // search. It returns null until a visible one exists, so the call can itself be polled.
        auto choice = [](const QString& key) -> QRadioButton* {
            for (auto* r : Navigator::instance().host()->window()->findChildren<QRadioButton*>(QStringLiteral("rangeChoice")))
                if (r->property("rangeKey").toString() == key && r->isVisible())
                    return r;
            return nullptr;
        };
        QCOMPARE(choice(StatisticsRange::today)->text(), QStringLiteral("Today"));
        QVERIFY(choice(StatisticsRange::today)->isChecked());
        QTest::mouseClick(choice(StatisticsRange::thisWeek), Qt::LeftButton);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        // The current week runs from Monday 05-13 to today, not to the coming Sunday. A span of
        // several days is grouped by "DAY".
        QCOMPARE(text->text(), QStringLiteral("05-13 - 05-15"));
        QCOMPARE(sale()->range.groupDate, QStringLiteral("DAY"));

        QTest::mouseClick(text, Qt::LeftButton);
        QTRY_VERIFY(choice(StatisticsRange::custom));
        // The dialog has just been opened again, so the tap waits until nothing in the window
        // moves any more.
        QVERIFY(testsupport::waitForStillness(*view->window()));
        QTest::mouseClick(choice(StatisticsRange::custom), Qt::LeftButton);
        // Page index 1 is the calendar and 0 the overview.
        QTRY_COMPARE(sale()->pageIndex(), 1);
        auto* calendar = view->findChild<CalendarPage*>();
        QTRY_VERIFY(calendar && calendar->isVisible());
        const QDate may3(2024, 5, 3), may9(2024, 5, 9), tomorrow(2024, 5, 16);
        // The calendar opens with the range chosen before, 05-13 to 05-15. The 14th lies between
        // its ends and so has the fill of a range.
        QCOMPARE(calendar->state().getCircleColor(QDate(2024, 5, 1), 14), CalendarPageState::rangeFill);
        QTest::mouseClick(calendar->monthWidget(tomorrow), Qt::LeftButton, {}, calendar->dayCentre(tomorrow));
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月13日 - 05月15日"));  // a future day is inert
        // With a range already complete, the first tap begins a new one that consists of this
        // single day. The second tap, on a later day, closes it.
        QTest::mouseClick(calendar->monthWidget(may3), Qt::LeftButton, {}, calendar->dayCentre(may3));
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月03日"));
        QTest::mouseClick(calendar->monthWidget(may9), Qt::LeftButton, {}, calendar->dayCentre(may9));
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月03日 - 05月09日"));

        // Counted after the taps on the days, so the one request added below is the one caused by
        // applying the range.
        const size_t before = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QTest::mouseClick(view->window()->findChild<QPushButton*>(QStringLiteral("calendarApply")), Qt::LeftButton);
        QTRY_COMPARE(sale()->pageIndex(), 0);
        QCOMPARE(sale()->range.groupDate, QStringLiteral("DAY"));
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), before + 1);
        QCOMPARE(text->text(), QStringLiteral("05-03 - 05-09"));
    }

    void calendarBackRestoresAndLoadsNothing()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        // Goes to the calendar through the selector directly, since the way through the dialog is
        // covered by the case before.
        view->periodSelector().choose(StatisticsRange::custom);
        QTRY_VERIFY(view->findChild<CalendarPage*>());
        auto* calendar = view->findChild<CalendarPage*>();
        // Changes the range without applying it, so that going back has something to undo.
        calendar->tap(QDate(2024, 5, 2));
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QTest::mouseClick(view->window()->findChild<QWidget*>(QStringLiteral("calendarBack")), Qt::LeftButton);
        QTRY_COMPARE(sale()->pageIndex(), 0);
        // Label, text and start time must all return to today. Restoring only some of them would
        // show one period and load another.
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::today);
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月15日"));
        QCOMPARE(sale()->range.startTime, sale()->range.savedStartTime);
        QVERIFY(waitForRequestsToEnd());  // a reload the return had started would have been sent by now
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads);
    }

    void pullToRefreshReloadsAndClosesAfterASecond()
    {
        scriptOverview();
        // Replaces the summary with a small answer that is easy to recognise at the end, and so
        // has to follow scriptOverview(). The hold then keeps every answer on this path waiting
        // until it is released.
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", saleViewJson(R"({"num":1})"));
        server.hold("/m/zorvApp/sale/getZorvSell");
        SaleView* view = openOverview();
        // One request held by the server proves that the first load is truly under way before the
        // refresh is started.
        QTRY_COMPARE_WITH_TIMEOUT(server.heldCount("/m/zorvApp/sale/getZorvSell"), 1, testsupport::waitMs(20000));
        auto* list = view->findChild<toolkit::ListContainer*>(QStringLiteral("summaryPage"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F5);  // while the first load still waits for its answer
        QVERIFY(list->isRefreshing());
        // The refresh sends its own request although the first is still unanswered, so the log
        // reaches two before anything is released.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), size_t(2), testsupport::waitMs(20000));
        server.release("/m/zorvApp/sale/getZorvSell");
        // The answers do not stop the indicator early: it turns for a fixed second.
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(list->isRefreshing());
        // The upper limit is much longer than the second the indicator turns, so a slow machine
        // does not fail the case.
        QTRY_VERIFY_WITH_TIMEOUT(!list->isRefreshing(), testsupport::waitMs(15000));
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        QCOMPARE(sale()->summary()["num"], Json(1));
    }

    void shopPickerResultReloads()
    {
        scriptOverview();
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));
        QTest::mouseClick(view->window()->findChild<QWidget*>(QStringLiteral("shopIcon")), Qt::LeftButton);
        // The last request in the log is polled: the first load asked for shop 21, so 22 can only
        // come from the load that follows the picker's answer.
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo("/m/zorvApp/sale/getZorvSell").back().json()["shopId"], Json(22), testsupport::waitMs(20000));
    }

    // Pictures for a person to look at: the overview in English and Chinese, the calendar and a
    // breakdown page, with the demo tenant's made-up sales of this very day.
    void screenshots()
    {
        // The demo sales belong to recent days, so the fixed day would show an empty page. init()
        // fixes the clock again for the next case.
        StatisticsRange::clock() = [] { return QDateTime::currentDateTime(); };
        DemoSales::install(server);
        auto shoot = [this](const QString& name) {
            testsupport::saveScreenshot(world->window, name);
        };
        SaleView* view = openOverview();
        QTRY_VERIFY_WITH_TIMEOUT(!sale()->summaryLoading(), testsupport::waitMs(20000));  // today may have no sales yet
        view->periodSelector().choose(StatisticsRange::thisWeek);
        view->periodSelector().previous();  // last week: seven daily bars
        QTRY_VERIFY_WITH_TIMEOUT(!sections(view).isEmpty(), testsupport::waitMs(20000));
        shoot(QStringLiteral("sale_overview_en"));

        BreakdownList* items = sections(view)[0];
        // Any goods row opens the list. The index skips the rows at the top, where fees stand.
        QTest::mouseClick(items, Qt::LeftButton, {}, items->rowRect(2).center());
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/goods"));
        shoot(QStringLiteral("sale_breakdown_goods_en"));
        Navigator::instance().back();
        QTRY_COMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));

        view->periodSelector().choose(StatisticsRange::custom);
        QTRY_VERIFY(view->findChild<CalendarPage*>());
        shoot(QStringLiteral("sale_calendar_en"));
        // Leaves the calendar before the language changes, so that the next pictures show the
        // overview again.
        view->periodSelector().calendarBack();

        setLanguage(QLocale::Chinese);
        Navigator::instance().rebuildAll();
        // The rebuild replaced the page, so the old pointer must not be used any further. The
        // sections are then waited for, or the picture could be taken without them.
        view = qobject_cast<SaleView*>(Navigator::instance().currentPage());
        QTRY_VERIFY_WITH_TIMEOUT(!sections(view).isEmpty(), testsupport::waitMs(20000));
        shoot(QStringLiteral("sale_overview_zh"));

        toolkit::Translations::instance().setLocale(QLocale(QLocale::Arabic, QLocale::SaudiArabia));
        // Set before the rebuild, so that the Arabic page is laid out from right to left when it
        // is built.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        Navigator::instance().rebuildAll();
        view = qobject_cast<SaleView*>(Navigator::instance().currentPage());
        QTRY_VERIFY_WITH_TIMEOUT(!sections(view).isEmpty(), testsupport::waitMs(20000));
        shoot(QStringLiteral("sale_overview_ar"));
        // init() restores the language but not the layout direction, so it is put back here.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Supplies main() and runs the slots of the class. The moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestSaleView)
#include "tst_sale_view.moc"
