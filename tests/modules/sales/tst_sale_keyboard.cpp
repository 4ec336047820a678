#include "modules/sales/sale/SaleBinding.h"
#include "modules/sales/sale/SaleView.h"
#include "support/AccessibleItems.h"
#include "support/FocusMarks.h"
#include "support/ScreenWorld.h"
#include "toolkit/FocusChain.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/Registry.h"
#include "toolkit/ScreenAdapter.h"
#include "utils/dates/StatisticsRange.h"
#include "widget/CalendarPage.h"
#include "widget/statistics/Bar.h"
#include "widget/statistics/BreakdownList.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <tuple>

using namespace testsupport;
using toolkit::Navigator;

// The sales overview used with the keyboard alone: Tab goes through it as the eye does and never
// stops out of sight, every stop is marked so that it stands out, Return works where Space does,
// and the custom period's calendar is reached and used by keys.
class TestSaleKeyboard : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;
    // The period has no sales: the chart shows its axis alone.
    bool noSales = false;
    // Nothing sold broken down either: the overview has no section under its card.
    bool noSections = false;
    // The sections are sent, each with no rows.
    bool emptyLists = false;
    // The first goods row's name, longer than a row shows it.
    QString longGoodsName;
    // Hours of sales the period has, from 08:00 on (none: the two hours below); an hour's
    // amount is 20.5 and ten more for each hour after the first.
    int salesHours = 0;

    static QString hourBarName(int bar) { return QStringLiteral("%1:00: %2.50").arg(8 + bar, 2, 10, QLatin1Char('0')).arg(20 + 10 * bar); }

    Json saleList() const
    {
        if (noSales)
            return Json::array();
        if (salesHours == 0)
            return Json::parse(R"([{"date":"2024-05-15 09","amount":100,"aveAmount":10,"num":10},
                                   {"date":"2024-05-15 11","amount":245.5,"aveAmount":20,"num":2}])");
        Json list = Json::array();
        for (int i = 0; i < salesHours; ++i)
            list.push_back({{"date", QStringLiteral("2024-05-15 %1").arg(8 + i, 2, 10, QLatin1Char('0')).toStdString()},
                            {"amount", 20.5 + 10 * i}, {"aveAmount", 10}, {"num", 1}});
        return list;
    }

    void scriptOverview()
    {
        Json data = Json::object();
        data["Fee"] = Json::parse(R"([{"feeName":"Service","amount":3}])");
        Json goods = Json::array();
        for (int i = 0; i < 12; ++i)
            goods.push_back({{"goodsName", "Goods " + std::to_string(i)}, {"num", 2}, {"refundNum", 0}, {"amount", 10 + i}});
        if (!longGoodsName.isEmpty())
            goods[0]["goodsName"] = longGoodsName.toStdString();
        data["Goods"] = goods;
        data["Type"] = Json::parse(R"([{"typeId":4,"typeName":"Tea","num":2,"amount":6},{"typeId":5,"typeName":"Cake","num":1,"amount":4}])");
        data["User"] = Json::parse(R"([{"userName":"Ann","amount":8}])");
        data["Discount"] = Json::parse(R"([{"typeName":"Happy","num":1,"amount":-2}])");
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "ok",
                          Json::parse(R"([{"setAreaId":2,"setAreaName":"Harbour","zorvShopList":[{"shopId":21,"shopName":"Pier"}]}])"));
        Json summary = noSales ? Json::parse(R"({"num":0,"amount":0,"aveAmount":0})")
                               : Json::parse(R"({"num":12,"amount":345.5,"aveAmount":28.789})");
        summary["saleList"] = saleList();
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summary);
        if (emptyLists)
            for (const char* key : {"Fee", "Goods", "Type", "User", "Discount"})
                data[key] = Json::array();
        server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 200, "ok", noSections ? Json::object() : data);
    }

    static SaleController* sale() { return toolkit::find<SaleController>(); }

    // The overview on screen (null before it is open).
    SaleView* overview() const { return qobject_cast<SaleView*>(world->page()); }

    SaleView* openOverview()
    {
        scriptOverview();
        world->open({screen<SaleBinding, SaleView>("/sale")}, QStringLiteral("/sale"));
        SaleView* view = overview();
        if (noSections || emptyLists) {
            if (!view || !waitForRequestsToEnd()
                || !QTest::qWaitFor([] { return !sale()->summaryLoading() && !sale()->summaryFailed(); }, testsupport::waitMs(5000)))
                return nullptr;
            return view;
        }
        if (!view || !QTest::qWaitFor([view] { return view->findChildren<BreakdownList*>().size() >= 4 && !sale()->summaryLoading(); }, testsupport::waitMs(5000)))
            return nullptr;
        return view;
    }

    // Opens the period dialog from the period button and takes the choice `key` there, by keys.
    bool chooseByKeys(QPushButton* period, const QString& key)
    {
        if (!tabTo(period))
            return false;
        QTest::keyClick(period, Qt::Key_Return);
        if (!QTest::qWaitFor([this] { return world->find("rangeDialog") != nullptr && !focusedPeriod().isEmpty(); }, testsupport::waitMs(5000)))
            return false;
        // The choices are one Tab stop: the arrows go to the one wanted.
        for (int i = 0; i < 5 && focusedPeriod() != key; ++i)
            QTest::keyClick(focused(), Qt::Key_Down);
        if (focusedPeriod() != key)
            return false;
        QTest::keyClick(focused(), Qt::Key_Return);
        return true;
    }

    // The screens in Arabic, right to left, from the next screen built on.
    static void useArabic()
    {
        useLanguage(QLocale::Arabic, QLocale::SaudiArabia);
        qApp->setLayoutDirection(Qt::RightToLeft);
    }

    // The overview opened (in Arabic, right to left, when asked) with the keyboard on the title
    // bar's menu button, where a keyboard user starts; its period button, null when the overview
    // did not load.
    QPushButton* openFromTheMenu(bool arabic = false)
    {
        if (arabic)
            useArabic();
        QPushButton* period = openOverview() ? world->find<QPushButton>("periodText") : nullptr;
        QWidget* menu = world->find("menuButton");
        if (!period || !menu)
            return nullptr;
        menu->setFocus(Qt::TabFocusReason);
        return period;
    }

    // The period `key` put in force by keys from the period button: a preset through the dialog,
    // the custom period as the day before today and today, applied from the calendar.
    bool takePeriodByKeys(QPushButton* period, const QString& key)
    {
        if (key == StatisticsRange::today)
            return sale()->range.rangeLabel == key;
        if (key != StatisticsRange::custom)
            return chooseByKeys(period, key) && QTest::qWaitFor([this] { return !world->find("rangeDialog"); }, testsupport::waitMs(5000));
        CalendarPage* calendar = openCalendarByKeys(period);
        if (!calendar)
            return false;
        QWidget* may = calendar->monthWidget(QDate(2024, 5, 15));
        QTest::keyClick(may, Qt::Key_Up);
        QTest::keyClick(may, Qt::Key_Return);
        QTest::keyClick(may, Qt::Key_Down);
        QTest::keyClick(may, Qt::Key_Return);
        if (!tabTo(world->find("calendarApply")))
            return false;
        QTest::keyClick(focused(), Qt::Key_Return);
        return QTest::qWaitFor([] { return sale()->pageIndex() == 0; }, testsupport::waitMs(5000));
    }

    // The period dialog opened by Return on the period button.
    bool openPeriodsByKeys(QPushButton* period)
    {
        if (focused() != period && !tabTo(period))
            return false;
        QTest::keyClick(period, Qt::Key_Return);
        return QTest::qWaitFor([this, period] { return world->find("rangeDialog") != nullptr && focused() != nullptr && focused() != period; }, testsupport::waitMs(5000));
    }

    static QString focusedPeriod() { return QApplication::focusWidget() ? QApplication::focusWidget()->property("rangeKey").toString() : QString(); }

    // The custom period's calendar, opened by keys from the period button, with the keyboard on
    // the month it opens at (none when the keyboard did not come along).
    CalendarPage* openCalendarByKeys(QPushButton* period)
    {
        if (!chooseByKeys(period, StatisticsRange::custom))
            return nullptr;
        CalendarPage* calendar = nullptr;
        if (!QTest::qWaitFor([&] { return sale()->pageIndex() == 1 && (calendar = overview()->findChild<CalendarPage*>()) && calendar->isVisible(); }, testsupport::waitMs(5000)))
            return nullptr;
        // The keyboard comes along as the calendar shows, not left on the page sliding out until
        // that page's hiding sends it somewhere.
        return calendar->isAncestorOf(QApplication::focusWidget()) ? calendar : nullptr;
    }

    // A line on a node of the accessibility tree, for a failure message.
    static QString describe(QAccessibleInterface* node)
    {
        const QObject* o = node->object();
        return QStringLiteral("%1 \"%2\" (role %3, %4 high)")
            .arg(o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("item"), node->text(QAccessible::Name))
            .arg(int(node->role()))
            .arg(node->rect().height());
    }

    // True when a node says something: its name, or a named node under it.
    static bool saysSomething(QAccessibleInterface* node, int depth = 0)
    {
        if (!node->text(QAccessible::Name).trimmed().isEmpty())
            return true;
        for (int i = 0; depth < 12 && i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i); child && saysSomething(child, depth + 1))
                return true;
        return false;
    }

    // Walks the visible tree under `node`: every node the tree calls focusable is one Tab
    // reaches (a stop, or a part of one, as the items of a list), and every list item says
    // something.
    void checkTreeUnder(QAccessibleInterface* node, const QList<QWidget*>& stops, int depth = 0)
    {
        QVERIFY(depth < 30);
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->state().invisible)
                continue;
            const QString line = describe(child);
            if (child->state().focusable) {
                const QWidget* w = qobject_cast<const QWidget*>(child->object());
                if (!w)
                    w = qobject_cast<const QWidget*>(node->object());  // a painted item: its widget's
                bool reached = false;
                for (const QWidget* p = w; p && !reached; p = p->parentWidget())
                    reached = stops.contains(const_cast<QWidget*>(p));
                QVERIFY2(reached, qPrintable(QStringLiteral("focusable but out of Tab's way: ") + line));
            }
            if (child->role() == QAccessible::ListItem)
                QVERIFY2(saysSomething(child), qPrintable(QStringLiteral("a blank list item: ") + line));
            checkTreeUnder(child, stops, depth + 1);
            if (QTest::currentTestFailed())
                return;
        }
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    // The chart, with the keys, rings bar `bar` and nothing else: a click on the page's title
    // leaves the focus on the chart and the window where it is, but the mouse is in use then and
    // the ring goes, the only change inside the chart's own ring.
    void checkRingOnBarAlone(Bar* chart, int bar)
    {
        const QRect place = chart->barRect(bar);
        QVERIFY(!place.isEmpty());
        const QImage marked = shownPixels(chart);
        QTest::mouseClick(overview()->window(), Qt::LeftButton, {}, QPoint(world->window.width() / 2, 4));
        QCOMPARE(focused(), static_cast<QWidget*>(chart));
        QCOMPARE(chart->barRect(bar), place);
        const QImage plain = shownPixels(chart);
        const QRect around = place.adjusted(-8, -8, 8, 8) & chart->rect().adjusted(3, 3, -3, -3);
        const FocusMark mark = focusMark(plain.copy(around), marked.copy(around));
        QVERIFY2(mark.pixels >= 2 * (place.width() + place.height()), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));
        int elsewhere = 0;
        const QRect inside = chart->rect().adjusted(3, 3, -3, -3);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                elsewhere += !around.contains(x, y) && plain.pixel(x, y) != marked.pixel(x, y);
        QCOMPARE(elsewhere, 0);
    }

    // The one node of the window's tree that reports the focused state; null, with every node
    // that reports it named in the failure, when there is not exactly one.
    QAccessibleInterface* onlyFocusedNode() const
    {
        const QList<QAccessibleInterface*> nodes = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->window));
        if (nodes.size() == 1)
            return nodes.first();
        qWarning("%d focused nodes: %s", int(nodes.size()), qPrintable(describedNodes(nodes)));
        return nullptr;
    }

    // The day cell a reader is on in a month of the calendar: its name, with "(chosen)" after it
    // when the tree says it is selected; empty when no cell of the month has the focus.
    static QString focusedDay(QWidget* month)
    {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(month);
        QAccessibleInterface* cell = node ? node->focusChild() : nullptr;
        if (!cell || cell == node || cell->role() != QAccessible::Cell || !cell->state().focused)
            return QString();
        // A cell of its own: inside its month, far smaller than it.
        if (!node->rect().contains(cell->rect()) || cell->rect().height() * 4 > node->rect().height())
            return QStringLiteral("<cell drawn as the month>");
        return cell->text(QAccessible::Name) + (cell->state().selected ? QStringLiteral(" (chosen)") : QString());
    }

    // The focus on `target`, reached by Tab from the title bar.
    bool tabTo(QWidget* target)
    {
        // A control that already holds the focus (a page or popup gives its first control the
        // focus) is left and reached again by keys, as a user on it would.
        if (QApplication::focusWidget() == target)
            QTest::keyClick(target, Qt::Key_Backtab);
        return tabUntil(&world->window, [target](QWidget* w) { return w == target; });
    }

    // Where a control stands on the page, scrolled or not: inside the overview's scrolled list,
    // its place in the list's content.
    static QRect placeOnPage(QWidget* w, toolkit::ListContainer* list)
    {
        QRect r = placeInWindow(w);
        if (list->viewport()->isAncestorOf(w))
            r.translate(0, list->verticalScrollBar()->value());
        return r;
    }

private slots:
    void initTestCase()
    {
        useTimeZone("Asia/Shanghai");
        useLanguage(QLocale::English);
        QVERIFY(server.start() > 0);
    }

    void init()
    {
        const QDateTime fixed = QDateTime::fromString(QStringLiteral("2024-05-15 14:30:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        StatisticsRange::clock() = [fixed] { return fixed; };
        server.clearScripts();
        server.clearRequests();
        noSales = false;
        salesHours = 0;
        noSections = false;
        world = std::make_unique<ScreenWorld>(server, ownerJson());
        world->useWindowSize(430, 800);
        world->home()->setSaleShop(Json::parse(R"({"setAreaId":2,"shopId":21,"setAreaName":"Harbour","shopName":"Pier"})"));
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
    }

    void cleanup()
    {
        if (auto* c = toolkit::Registry::instance().tryFind<SaleController>())
            c->cancelInFlight();
        QVERIFY(waitForRequestsToEnd());
        world.reset();
        toolkit::Registry::instance().resetForTests();
        useLanguage(QLocale::English);
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    // From the menu button Tab runs down the page, each row from its leading end: the shop before
    // the chart, the period band between them, the sections last. Every stop is a control that
    // shows, and the page scrolls to each one, down to the sections far below the window.
    void tabFollowsTheScreenAndKeepsTheFocusInSight()
    {
        SaleView* view = openOverview();
        QVERIFY(view);
        auto* chart = view->findChild<Bar*>();
        QWidget* shop = world->find("shopIcon");
        QWidget* menu = world->find("menuButton");
        QVERIFY(chart && shop && menu);
        toolkit::ListContainer* list = nullptr;
        for (auto* l : view->findChildren<toolkit::ListContainer*>())
            if (l->isAncestorOf(chart))
                list = l;
        QVERIFY(list);
        const QList<BreakdownList*> sections = view->findChildren<BreakdownList*>();
        // The sections stand well below the window, as on a real overview.
        QVERIFY(placeInWindow(sections.last()).top() > world->window.height());

        menu->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        QList<QRect> places;
        for (int i = 0; i < 40; ++i) {
            QWidget* w = focused();
            QVERIFY(w);
            if (!stops.isEmpty() && w == stops.first())
                break;
            QVERIFY2(w->isVisible() && !w->size().isEmpty(), qPrintable(QStringLiteral("an unseen stop: ") + w->metaObject()->className()));
            const QRect shown = placeInWindow(w);
            QVERIFY2(world->window.rect().contains(shown.topLeft()),
                     qPrintable(QStringLiteral("%1 has the focus out of sight at y %2").arg(QString::fromLatin1(w->metaObject()->className())).arg(shown.top())));
            stops << w;
            places << placeOnPage(w, list);
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QVERIFY(stops.indexOf(shop) >= 0 && stops.indexOf(chart) >= 0);
        QVERIFY(stops.indexOf(shop) < stops.indexOf(chart));
        int reachable = 0;
        for (BreakdownList* section : sections) {
            if (section->focusPolicy() & Qt::TabFocus) {
                ++reachable;
                QVERIFY(stops.contains(section));
            }
        }
        QVERIFY(reachable >= 3);  // category, discount and employee open their own pages
        for (int i = 1; i < places.size(); ++i) {
            const QRect& a = places[i - 1];
            const QRect& b = places[i];
            const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
            const bool inOrder = sameRow ? b.left() >= a.left() : b.top() >= a.bottom() - 1;
            QVERIFY2(inOrder, qPrintable(QStringLiteral("stop %1 (%2) comes before stop %3 (%4) but stands after it")
                                             .arg(i - 1).arg(QString::fromLatin1(stops[i - 1]->metaObject()->className()))
                                             .arg(i).arg(QString::fromLatin1(stops[i]->metaObject()->className()))));
        }
    }

    // The mark of the focus stands out at 3:1 from what is around it, on the blue title bar and
    // band as on the white card, and goes when the mouse is used.
    void focusMarksStandOutAndFollowTheKeyboardOnly_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("menu button on the title bar") << "menuButton";
        QTest::newRow("shop button on the title bar") << "shopIcon";
        QTest::newRow("previous period on the band") << "previousPeriod";
        QTest::newRow("period on the band") << "periodText";
        QTest::newRow("chart") << "chart";
        QTest::newRow("chart of a period without sales") << "empty chart";
    }
    void focusMarksStandOutAndFollowTheKeyboardOnly()
    {
        QFETCH(QString, control);
        noSales = control == QLatin1String("empty chart");
        SaleView* view = openOverview();
        QVERIFY(view);
        QWidget* w = control.endsWith(QLatin1String("chart")) ? view->findChild<Bar*>() : world->find(control.toLatin1().constData());
        QVERIFY(w);
        // The page gives its first control the focus: the control is looked at without it first.
        if (QApplication::focusWidget() == w)
            QTest::keyClick(w, Qt::Key_Backtab);
        QTRY_VERIFY(QApplication::focusWidget() != w);
        const QImage plain = shownPixels(w);
        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(tabTo(w));
        const FocusMark mark = focusMark(plain, shownPixels(w));
        QVERIFY2(mark.pixels >= w->width() + w->height(), qPrintable(QString::number(mark.pixels)));
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2: %3").arg(mark.ring.name(), mark.around.name()).arg(mark.contrast)));

        // A click on the page's title (no control) leaves the focus where it is, but the mouse
        // is in use now: no mark.
        QTest::mouseClick(view->window(), Qt::LeftButton, {}, QPoint(world->window.width() / 2, 4));
        QCOMPARE(focused(), w);
        QCOMPARE(focusMark(plain, shownPixels(w)).pixels, 0);
        QTest::keyClick(w, Qt::Key_Shift);  // a modifier alone is no use of the keyboard
        QCOMPARE(focusMark(plain, shownPixels(w)).pixels, 0);
    }

    // Return on the menu button opens the side menu; its entries are marked as Tab reaches them.
    void sideMenuEntryIsMarked()
    {
        Json user = ownerJson();
        user["menuDtoList"] = Json::array({Json {{"id", 144}}});
        world->home()->userDetail = UserDetail::fromJson(user);
        SaleView* view = openOverview();
        QVERIFY(view);
        QWidget* menu = world->find("menuButton");
        menu->setFocus(Qt::TabFocusReason);
        QTest::keyClick(menu, Qt::Key_Return);
        QWidget* entry = nullptr;
        QTRY_VERIFY((entry = world->find("menuEntry")));
        QTRY_VERIFY(placeInWindow(entry).left() >= 0);  // slid in
        // The open menu gives its first entry the focus, and Return was a key: the entry is
        // looked at while the pointer is in use (no mark), then the keys come back.
        {
            QWidget elsewhere;
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&elsewhere, &press);
        }
        QApplication::processEvents();
        const QImage plain = shownPixels(entry);
        QVERIFY(tabTo(entry));
        const FocusMark mark = focusMark(plain, shownPixels(entry));
        QVERIFY(mark.pixels >= entry->width());
        QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1 on %2").arg(mark.ring.name(), mark.around.name())));
    }

    // Return on the period opens the choice of periods; Return on a choice takes it, as Space does.
    void returnOpensThePeriodsAndTakesAChoice()
    {
        QPushButton* period = openFromTheMenu();
        QVERIFY(period);
        QVERIFY(waitForRequestsToEnd());
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QVERIFY(chooseByKeys(period, StatisticsRange::thisWeek));
        QTRY_VERIFY(!world->find("rangeDialog"));
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::thisWeek);
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads + 1);
    }

    // The calendar of a custom period by keys alone: Tab opens it at the month shown, on today;
    // the arrows move a day or a week, Page Up and Page Down a month (the focus going along to
    // that month, which comes into sight); Return picks the day; Esc goes back and keeps the
    // period as it was. The back arrow is named as one.
    void calendarWorksByKeys()
    {
        QPushButton* period = openFromTheMenu();
        QVERIFY(period);
        const QString before = sale()->selectDate();
        QVERIFY(chooseByKeys(period, StatisticsRange::custom));
        QTRY_COMPARE(sale()->pageIndex(), 1);
        CalendarPage* calendar = nullptr;
        QTRY_VERIFY((calendar = overview()->findChild<CalendarPage*>()) && calendar->isVisible());
        QWidget* back = world->find("calendarBack");
        QVERIFY(back);
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));

        const QDate today(2024, 5, 15);
        QWidget* may = calendar->monthWidget(today);
        QTRY_VERIFY(world->window.rect().contains(placeInWindow(may).center()));  // scrolled to the end
        // The keyboard came along to the month shown; it is looked at without the keyboard, then
        // reached again from the title row.
        QTRY_COMPARE(focused(), may);
        back->setFocus(Qt::TabFocusReason);
        const QImage plainMay = shownPixels(may);
        QVERIFY(tabUntil(&world->window, [calendar](QWidget* w) { return calendar->isAncestorOf(w); }));
        QCOMPARE(focused(), may);
        QCOMPARE(may->accessibleName(), QStringLiteral("May 2024"));
        QCOMPARE(focusedDay(may), QStringLiteral("15 May 2024 (chosen)"));  // today, the period shown
        const FocusMark mark = focusMark(plainMay, shownPixels(may));
        QVERIFY(mark.pixels > 40);
        QVERIFY2(mark.contrast >= 3, qPrintable(QString::number(mark.contrast)));

        QTest::keyClick(may, Qt::Key_Left);
        QTest::keyClick(may, Qt::Key_Left);
        QCOMPARE(calendar->cursorDay(), QDate(2024, 5, 13));
        QCOMPARE(focusedDay(may), QStringLiteral("13 May 2024"));
        // The day is the one focused node: not the month's table around it as well.
        QAccessibleInterface* only = onlyFocusedNode();
        QVERIFY(only);
        QCOMPARE(only->text(QAccessible::Name), QStringLiteral("13 May 2024"));
        QCOMPARE(only->parent()->object(), may);
        QTest::keyClick(may, Qt::Key_PageUp);
        QWidget* april = calendar->monthWidget(QDate(2024, 4, 1));
        QCOMPARE(focused(), april);
        QCOMPARE(calendar->cursorDay(), QDate(2024, 4, 13));
        QTRY_VERIFY(world->window.rect().contains(placeInWindow(april).topLeft() + calendar->dayCentre(QDate(2024, 4, 13))));
        QCOMPARE(focusedDay(april), QStringLiteral("13 Apr 2024"));
        QTest::keyClick(april, Qt::Key_Return);
        QCOMPARE(sale()->selectDate(), QStringLiteral("04月13日"));
        QCOMPARE(focusedDay(april), QStringLiteral("13 Apr 2024 (chosen)"));
        QTest::keyClick(april, Qt::Key_Down);
        QTest::keyClick(april, Qt::Key_Down);
        QTest::keyClick(april, Qt::Key_Down);
        QCOMPARE(calendar->cursorDay(), QDate(2024, 5, 4));  // on into May
        QCOMPARE(focused(), may);
        QTest::keyClick(may, Qt::Key_Right);
        QCOMPARE(focusedDay(may), QStringLiteral("5 May 2024"));
        QVERIFY(onlyFocusedNode());
        QCOMPARE(onlyFocusedNode()->text(QAccessible::Name), QStringLiteral("5 May 2024"));
        {
            // The end taken: the tree says the start, the days between and the end are chosen,
            // and no day before or after.
            QTest::keyClick(may, Qt::Key_Return);
            QCOMPARE(sale()->selectDate(), QStringLiteral("04月13日 - 05月05日"));
            QCOMPARE(focusedDay(may), QStringLiteral("5 May 2024 (chosen)"));
            QAccessibleInterface* aprilNode = QAccessible::queryAccessibleInterface(april);
            QAccessibleInterface* mayNode = QAccessible::queryAccessibleInterface(may);
            QVERIFY(aprilNode->child(12)->state().selected);   // 13 April, the start
            QVERIFY(!aprilNode->child(11)->state().selected);  // 12 April
            QVERIFY(aprilNode->child(20)->state().selected);   // between
            QVERIFY(mayNode->child(0)->state().selected);
            QVERIFY(!mayNode->child(5)->state().selected);     // 6 May
            QVERIFY(!mayNode->child(14)->state().selected);    // today, no longer in the period
        }
        QTest::keyClick(may, Qt::Key_Down);
        QCOMPARE(calendar->cursorDay(), QDate(2024, 5, 12));
        // The days after today take no tap, so the keys stop at today and never rest on them.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown}) {
            QTest::keyClick(may, key);
            QCOMPARE(calendar->cursorDay(), today);
            QCOMPARE(focused(), may);
            QCOMPARE(focusedDay(may), QStringLiteral("15 May 2024"));
        }
        // A reader finds those days, drawn grey, disabled and without a press action; today and
        // the days before it can be picked.
        {
            QAccessibleInterface* mayNode = QAccessible::queryAccessibleInterface(may);
            for (int day : {16, 17, 31}) {
                QAccessibleInterface* cell = mayNode->child(day - 1);
                QVERIFY(cell);
                QVERIFY2(cell->state().disabled, qPrintable(cell->text(QAccessible::Name)));
                QVERIFY(!cell->state().focusable);
                QVERIFY(cell->actionInterface()->actionNames().isEmpty());
            }
            for (int day : {1, 14, 15}) {
                QAccessibleInterface* cell = mayNode->child(day - 1);
                QVERIFY(cell);
                QVERIFY2(!cell->state().disabled, qPrintable(cell->text(QAccessible::Name)));
                QVERIFY(cell->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            }
        }
        QTest::keyClick(may, Qt::Key_Left);
        QCOMPARE(calendar->cursorDay(), QDate(2024, 5, 14));  // and step back from it as ever

        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QTest::keyClick(may, Qt::Key_Escape);
        QTRY_COMPARE(sale()->pageIndex(), 0);
        QCOMPARE(sale()->selectDate(), before);
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::today);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(period));
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads);
    }

    // However the calendar closes, by Esc, by its back arrow or by its apply button, the keyboard
    // is back on the period button that led there (not on the title bar's first control), and
    // Return there opens the periods again; the dialog closed by Esc gives it back too.
    // In Arabic the days run from right to left, and the arrows with them: the day before is
    // the one on the right.
    void calendarGivesTheKeyboardBackToThePeriod_data()
    {
        QTest::addColumn<QString>("control");  // empty: the key goes to the month
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("Esc on the month") << QString() << int(Qt::Key_Escape) << false << false;
        QTest::newRow("back arrow by Return") << "calendarBack" << int(Qt::Key_Return) << false << false;
        QTest::newRow("back arrow by Space") << "calendarBack" << int(Qt::Key_Space) << false << false;
        QTest::newRow("apply by Return") << "calendarApply" << int(Qt::Key_Return) << true << false;
        QTest::newRow("apply by Space") << "calendarApply" << int(Qt::Key_Space) << true << false;
        QTest::newRow("Esc on the month, in Arabic") << QString() << int(Qt::Key_Escape) << false << true;
        QTest::newRow("apply by Return, in Arabic") << "calendarApply" << int(Qt::Key_Return) << true << true;
    }
    void calendarGivesTheKeyboardBackToThePeriod()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(bool, applies);
        QFETCH(bool, arabic);
        QPushButton* period = openFromTheMenu(arabic);
        QVERIFY(period);
        CalendarPage* calendar = openCalendarByKeys(period);
        QVERIFY(calendar);
        QWidget* may = calendar->monthWidget(QDate(2024, 5, 15));
        QCOMPARE(focused(), may);  // the month shown, on today
        const QDate today(2024, 5, 15), dayBefore(2024, 5, 14);
        // The day before stands on the start side of today, where the arrow back points.
        QCOMPARE(calendar->dayCentre(dayBefore).x() > calendar->dayCentre(today).x(), arabic);
        const Qt::Key towardsStart = arabic ? Qt::Key_Right : Qt::Key_Left;
        const Qt::Key towardsEnd = arabic ? Qt::Key_Left : Qt::Key_Right;
        QTest::keyClick(may, towardsStart);
        QCOMPARE(calendar->cursorDay(), dayBefore);
        QTest::keyClick(may, Qt::Key_Return);
        QTest::keyClick(may, towardsEnd);
        QCOMPARE(calendar->cursorDay(), today);
        QTest::keyClick(may, Qt::Key_Return);
        QCOMPARE(sale()->selectDate(), QStringLiteral("05月14日 - 05月15日"));

        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        if (control.isEmpty()) {
            QTest::keyClick(may, Qt::Key(key));
        } else {
            QWidget* button = world->find(control.toLatin1().constData());
            QVERIFY(button);
            QVERIFY(tabTo(button));
            QTest::keyClick(button, Qt::Key(key));
        }
        QTRY_COMPARE(sale()->pageIndex(), 0);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(period));
        QVERIFY(period->isVisible());
        QCOMPARE(sale()->range.rangeLabel, applies ? StatisticsRange::custom : StatisticsRange::today);
        if (applies)
            QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads + 1);
        QVERIFY(waitForRequestsToEnd());
        // The calendar's title row, gone later, takes nothing with it.
        QTRY_VERIFY(!world->find("calendarBack"));
        QCOMPARE(focused(), static_cast<QWidget*>(period));

        QTest::keyClick(period, Qt::Key_Return);
        QTRY_VERIFY(world->find("rangeDialog"));
        QVERIFY(focused() != period);
        QTest::keyClick(focused(), Qt::Key_Escape);
        QTRY_VERIFY(!world->find("rangeDialog"));
        QTRY_COMPARE(focused(), static_cast<QWidget*>(period));
    }

    // The period dialog opens with the keyboard on the period in force (not on the first row),
    // in Arabic as in English. That row takes no choice: Return and Space there leave the dialog
    // open and ask nothing, and Esc closes it with the keyboard back on the period button. The
    // custom period's row is not marked as a radio, so Return there opens its calendar again.
    void periodDialogOpensOnThePeriodInForce_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("today") << StatisticsRange::today << false;
        QTest::newRow("this week") << StatisticsRange::thisWeek << false;
        QTest::newRow("this month") << StatisticsRange::thisMonth << false;
        QTest::newRow("this year") << StatisticsRange::thisYear << false;
        QTest::newRow("custom period") << StatisticsRange::custom << false;
        QTest::newRow("this month, in Arabic") << StatisticsRange::thisMonth << true;
        QTest::newRow("custom period, in Arabic") << StatisticsRange::custom << true;
    }
    void periodDialogOpensOnThePeriodInForce()
    {
        QFETCH(QString, choice);
        QFETCH(bool, arabic);
        QPushButton* period = openFromTheMenu(arabic);
        QVERIFY(period);
        QVERIFY(takePeriodByKeys(period, choice));
        QCOMPARE(sale()->range.rangeLabel, choice);
        QVERIFY(waitForRequestsToEnd());
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();

        QVERIFY(openPeriodsByKeys(period));
        QCOMPARE(focusedPeriod(), choice);
        QWidget* row = focused();
        if (choice == StatisticsRange::custom) {
            QTest::keyClick(row, Qt::Key_Return);
            QTRY_COMPARE(sale()->pageIndex(), 1);
            // The calendar of the earlier choice was let go when this one came (the key clicked
            // outside the event loop here): gone before the new one is looked for.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            CalendarPage* calendar = nullptr;
            QTRY_VERIFY((calendar = overview()->findChild<CalendarPage*>()) && calendar->isVisible());
            QTRY_VERIFY(calendar->isAncestorOf(focused()));
            QTest::keyClick(focused(), Qt::Key_Escape);
            QTRY_COMPARE(sale()->pageIndex(), 0);
        } else {
            auto* radio = static_cast<QRadioButton*>(row);
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
                QTest::keyClick(row, key);
                QTRY_VERIFY(!radio->isDown());  // Return shows the press a moment, then clicks
            }
            QVERIFY(world->find("rangeDialog"));
            QVERIFY(Navigator::instance().isPopupOpen());
            QCOMPARE(focused(), row);
            QVERIFY(radio->isChecked());
            QTest::keyClick(row, Qt::Key_Escape);
            QTRY_VERIFY(!world->find("rangeDialog"));
        }
        QTRY_COMPARE(focused(), static_cast<QWidget*>(period));
        QCOMPARE(sale()->range.rangeLabel, choice);
        QVERIFY(waitForRequestsToEnd());
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads);
    }

    // In the period dialog the arrows go from period to period and choose nothing, wrapping at
    // the ends; Left and Right follow the reading direction, so in Arabic Left goes on. Return
    // then takes the period reached.
    void arrowsGoThroughThePeriodsInReadingOrder_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("reached");
        QTest::newRow("down twice") << false << QList<int> {Qt::Key_Down, Qt::Key_Down} << StatisticsRange::thisMonth;
        QTest::newRow("down and up") << false << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << StatisticsRange::thisWeek;
        QTest::newRow("up from the first wraps to the last") << false << QList<int> {Qt::Key_Up} << StatisticsRange::custom;
        QTest::newRow("end, then down wraps to the first") << false << QList<int> {Qt::Key_End, Qt::Key_Down, Qt::Key_Down} << StatisticsRange::thisWeek;
        QTest::newRow("end and home") << false << QList<int> {Qt::Key_End, Qt::Key_Home, Qt::Key_Down} << StatisticsRange::thisWeek;
        QTest::newRow("right goes on") << false << QList<int> {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << StatisticsRange::thisYear;
        QTest::newRow("left goes back") << false << QList<int> {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << StatisticsRange::thisWeek;
        QTest::newRow("Arabic: down") << true << QList<int> {Qt::Key_Down} << StatisticsRange::thisWeek;
        QTest::newRow("Arabic: left goes on") << true << QList<int> {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << StatisticsRange::thisYear;
        QTest::newRow("Arabic: right goes back") << true << QList<int> {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right} << StatisticsRange::thisWeek;
        QTest::newRow("Arabic: right from the first wraps") << true << QList<int> {Qt::Key_Right} << StatisticsRange::custom;
    }
    void arrowsGoThroughThePeriodsInReadingOrder()
    {
        QFETCH(bool, arabic);
        QFETCH(QList<int>, keys);
        QFETCH(QString, reached);
        QPushButton* period = openFromTheMenu(arabic);
        QVERIFY(period);
        QVERIFY(waitForRequestsToEnd());
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QVERIFY(openPeriodsByKeys(period));
        QCOMPARE(focusedPeriod(), StatisticsRange::today);
        QWidget* dialog = world->find("rangeDialog");
        // The rows read from the start edge: in Arabic the radio stands at the right of its text.
        {
            auto* row = static_cast<QRadioButton*>(focused());
            QStyleOptionButton option;
            option.initFrom(row);
            const QRect circle = row->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, row);
            QCOMPARE(circle.center().x() > row->width() / 2, arabic);
        }
        for (int key : keys) {
            QTest::keyClick(focused(), Qt::Key(key));
            QVERIFY(dialog->isAncestorOf(focused()));
        }
        QCOMPARE(focusedPeriod(), reached);
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::today);  // moving chose nothing
        QVERIFY(world->find("rangeDialog"));

        QTest::keyClick(focused(), Qt::Key_Return);
        QTRY_VERIFY(!world->find("rangeDialog"));
        QCOMPARE(sale()->range.rangeLabel, reached);
        if (reached == StatisticsRange::custom) {
            QTRY_COMPARE(sale()->pageIndex(), 1);
            QTest::keyClick(focused(), Qt::Key_Escape);
            QTRY_COMPARE(sale()->pageIndex(), 0);
        } else {
            QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads + 1);
        }
        QVERIFY(waitForRequestsToEnd());
    }

    // The period choices are one Tab stop, as a radio group is: Tab and Shift+Tab keep the keys
    // on the row they are on, the dialog holding no other stop; an arrow moves the keys, and the
    // ring with them, to the next period in the reading direction (Left in Arabic) and chooses
    // nothing: no load is asked and each row still reads as a radio, only the period in force
    // checked. Return then takes the period reached.
    void periodChoicesAreOneTabStop_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("English") << false;
        QTest::newRow("Arabic") << true;
    }
    void periodChoicesAreOneTabStop()
    {
        QFETCH(bool, arabic);
        QPushButton* period = openFromTheMenu(arabic);
        QVERIFY(period);
        QVERIFY(waitForRequestsToEnd());
        const size_t loads = server.requestsTo("/m/zorvApp/sale/getZorvSell").size();
        QVERIFY(openPeriodsByKeys(period));
        QWidget* dialog = world->find("rangeDialog");
        QVERIFY(dialog);
        QCOMPARE(focusedPeriod(), StatisticsRange::today);
        QCOMPARE(toolkit::tabStops(dialog), QList<QWidget*> {focused()});
        QRadioButton* week = nullptr;
        for (auto* row : dialog->findChildren<QRadioButton*>(QStringLiteral("rangeChoice")))
            if (row->property("rangeKey").toString() == StatisticsRange::thisWeek)
                week = row;
        QVERIFY(week);
        const QImage weekUnfocused = shownPixels(week);

        QTest::keyClick(focused(), arabic ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(focused(), static_cast<QWidget*>(week));
        const FocusMark ring = focusMark(weekUnfocused, shownPixels(week));
        QVERIFY2(ring.pixels > 20 && ring.contrast >= 3, qPrintable(QStringLiteral("%1 pixels at %2:1").arg(ring.pixels).arg(ring.contrast)));
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
            QCOMPARE(toolkit::tabStops(dialog), QList<QWidget*> {week});
            QTest::keyClick(focused(), key);
            QCOMPARE(focused(), static_cast<QWidget*>(week));
        }
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::today);
        QCOMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads);
        for (auto* row : dialog->findChildren<QRadioButton*>(QStringLiteral("rangeChoice"))) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row);
            QVERIFY(node);
            const QString key = row->property("rangeKey").toString();
            QCOMPARE(node->role(), QAccessible::RadioButton);
            QCOMPARE(bool(node->state().checked), key == StatisticsRange::today);
            QCOMPARE(bool(node->state().focused), key == StatisticsRange::thisWeek);
        }

        QTest::keyClick(week, Qt::Key_Return);
        QTRY_VERIFY(!world->find("rangeDialog"));
        QCOMPARE(sale()->range.rangeLabel, StatisticsRange::thisWeek);
        QTRY_COMPARE(server.requestsTo("/m/zorvApp/sale/getZorvSell").size(), loads + 1);
        QVERIFY(waitForRequestsToEnd());
    }

    // The period button is named by what it shows: the period chosen ("This month") and its
    // dates; once the arrows have moved off the preset as of today, by the choice of a period
    // instead, so that a reader never hears "today" on yesterday's figures.
    void periodButtonSaysWhichPeriod_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("stepBack");
        QTest::addColumn<QString>("caption");  // the key of the name's first part
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QString>("between");  // what joins the period and its dates
        const QString comma = QStringLiteral(", ");
        const QString arabicComma = QStringLiteral(u"\u060C ");
        QTest::newRow("today") << StatisticsRange::today << false << StatisticsRange::today << false << comma;
        QTest::newRow("this week") << StatisticsRange::thisWeek << false << StatisticsRange::thisWeek << false << comma;
        QTest::newRow("this month") << StatisticsRange::thisMonth << false << StatisticsRange::thisMonth << false << comma;
        QTest::newRow("this year") << StatisticsRange::thisYear << false << StatisticsRange::thisYear << false << comma;
        QTest::newRow("today, a day back") << StatisticsRange::today << true << QStringLiteral("选择日期时间范围") << false << comma;
        QTest::newRow("this month, a month back") << StatisticsRange::thisMonth << true << QStringLiteral("选择日期时间范围") << false
                                                  << comma;
        QTest::newRow("custom period") << StatisticsRange::custom << false << StatisticsRange::custom << false << comma;
        QTest::newRow("today, in Arabic") << StatisticsRange::today << false << StatisticsRange::today << true << arabicComma;
        QTest::newRow("today, a day back, in Arabic") << StatisticsRange::today << true << QStringLiteral("选择日期时间范围") << true
                                                      << arabicComma;
    }
    void periodButtonSaysWhichPeriod()
    {
        QFETCH(QString, choice);
        QFETCH(bool, stepBack);
        QFETCH(QString, caption);
        QFETCH(bool, arabic);
        QFETCH(QString, between);
        QPushButton* period = openFromTheMenu(arabic);
        QVERIFY(period);
        QVERIFY(takePeriodByKeys(period, choice));
        QCOMPARE(sale()->range.rangeLabel, choice);
        if (stepBack) {
            QWidget* previous = world->find("previousPeriod");
            QVERIFY(tabTo(previous));
            QTest::keyClick(previous, Qt::Key_Return);
        }
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(period);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        const QString comma = QStringLiteral(",");
        // The button shows the dates alone; its name leads with the period.
        QTRY_VERIFY(!period->text().isEmpty());
        QVERIFY(!period->text().contains(T(caption.toUtf8().constData())));
        // In Arabic the dates are drawn as a run of their own; the name holds them plainly.
        const auto dates = [period] {
            QString text = period->text();
            for (const char16_t mark : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'})
                text.remove(QChar(mark));
            return text;
        };
        QTRY_COMPARE(node->text(QAccessible::Name), T(caption.toUtf8().constData()) + between + dates());
        QVERIFY(!node->text(QAccessible::Name).contains(arabic ? comma : QStringLiteral(u"\u060C")));
        if (choice == StatisticsRange::custom)
            QCOMPARE(dates(), QStringLiteral("05-08 - 05-15"));
        if (stepBack && choice == StatisticsRange::today)
            QCOMPARE(dates(), QStringLiteral("05-14"));
        QVERIFY(waitForRequestsToEnd());
    }

    // Nothing in the overview's accessibility tree is a stop the keys never reach, and no list
    // item is a blank strip: with sections under the card and without any.
    // In a section of the overview that opens its rows (the categories), Up and Down move the one
    // node a reader finds focused: the row the keys are on, never the section around it as well;
    // in Arabic as in English.
    void sectionRowIsTheOneFocusedNode_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("en") << false;
        QTest::newRow("ar") << true;
    }
    void sectionRowIsTheOneFocusedNode()
    {
        QFETCH(bool, arabic);
        QVERIFY(openFromTheMenu(arabic));
        BreakdownList* categories = nullptr;
        for (BreakdownList* section : overview()->findChildren<BreakdownList*>())
            if (section->lines().size() == 2 && section->lines().front().name == QLatin1String("Tea"))
                categories = section;
        QVERIFY(categories);
        QVERIFY(tabTo(categories));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(categories);
        for (const auto& [key, row, name] : {std::tuple {Qt::Key_Down, 1, "Cake"}, std::tuple {Qt::Key_Up, 0, "Tea"}}) {
            QTest::keyClick(categories, key);
            QAccessibleInterface* only = onlyFocusedNode();
            QVERIFY(only);
            QCOMPARE(only, list->child(row));
            QVERIFY(only->text(QAccessible::Name).startsWith(QLatin1String(name)));
            // The section is still where Tab stops, only not the node the keys are on.
            QVERIFY(list->state().focusable);
            QVERIFY(!list->state().focused);
        }
    }

    // With the chart focused the arrows move a current bar as the bars are laid out (the arrow
    // pointing at the leading edge goes to the bar before, in Arabic the one on the right), Home
    // and End to the ends, the window sliding along; no arrow leaves the chart. The bar is ringed
    // at 3:1 while the keyboard is in use, and a reader finds it the chart's focused child and
    // the one focused node, read by its hour and amount.
    void chartKeysMoveTheCurrentBar_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("bar");
        for (const bool arabic : {false, true}) {
            const int on = arabic ? Qt::Key_Left : Qt::Key_Right;
            const int back = arabic ? Qt::Key_Right : Qt::Key_Left;
            const char* in = arabic ? ", in Arabic" : "";
            QTest::addRow("Tab in: the first bar%s", in) << arabic << QList<int> {} << 0;
            QTest::addRow("on twice%s", in) << arabic << QList<int> {on, on} << 2;
            QTest::addRow("on twice, back once%s", in) << arabic << QList<int> {on, on, back} << 1;
            QTest::addRow("back from the first stays%s", in) << arabic << QList<int> {back, int(Qt::Key_Up), int(Qt::Key_Down)} << 0;
            QTest::addRow("past the window%s", in) << arabic << QList<int> {on, on, on, on, on, on, on, on, on} << 9;
            QTest::addRow("End%s", in) << arabic << QList<int> {int(Qt::Key_End), on} << 11;
            QTest::addRow("End, then Home%s", in) << arabic << QList<int> {int(Qt::Key_End), int(Qt::Key_Home)} << 0;
        }
    }
    void chartKeysMoveTheCurrentBar()
    {
        QFETCH(bool, arabic);
        QFETCH(QList<int>, keys);
        QFETCH(int, bar);
        salesHours = 12;
        QVERIFY(openFromTheMenu(arabic));
        auto* chart = overview()->findChild<Bar*>();
        QVERIFY(chart);
        QCOMPARE(int(chart->currentBars().size()), 12);
        QCOMPARE(chart->viewportSize(), 8.0);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(chart);
        QVERIFY(node);
        QVERIFY(tabTo(chart));
        for (const int key : keys) {
            const int from = chart->currentBar();
            QTest::keyClick(chart, Qt::Key(key));
            QCOMPARE(focused(), static_cast<QWidget*>(chart));
            const int to = chart->currentBar();
            // The bar reached lies the way the arrow points, on screen.
            if (to != from && (key == Qt::Key_Left || key == Qt::Key_Right))
                QCOMPARE(chart->barRect(to).center().x() < chart->barRect(from).center().x(), key == Qt::Key_Left);
        }
        QCOMPARE(chart->currentBar(), bar);

        QAccessibleInterface* only = onlyFocusedNode();
        QVERIFY(only);
        QCOMPARE(only, node->child(bar));
        QCOMPARE(only->text(QAccessible::Name), hourBarName(bar));
        QCOMPARE(node->focusChild(), only);
        QVERIFY(only->state().selected);

        // The bar is in the window, where a reader places it, and ringed there.
        const QRect place = chart->barRect(bar);
        QVERIFY(!place.isEmpty());
        QCOMPARE(QRect(chart->mapFromGlobal(only->rect().topLeft()), only->rect().size()), place);
        checkRingOnBarAlone(chart, bar);
    }

    // Tab leaves the chart from any bar, and coming back by Shift+Tab finds the keys on the bar
    // they left; in Arabic as in English.
    void chartKeepsItsBarWhileTheKeysAreAway_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("en") << false;
        QTest::newRow("ar") << true;
    }
    void chartKeepsItsBarWhileTheKeysAreAway()
    {
        QFETCH(bool, arabic);
        salesHours = 12;
        QVERIFY(openFromTheMenu(arabic));
        auto* chart = overview()->findChild<Bar*>();
        QVERIFY(chart && tabTo(chart));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(chart->currentBar(), 11);
        QTest::keyClick(chart, Qt::Key_Tab);
        QVERIFY(focused() && focused() != chart);
        QVERIFY(!chart->isAncestorOf(focused()));
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget*>(chart));
        QCOMPARE(chart->currentBar(), 11);
        QVERIFY(!chart->barRect(11).isEmpty());
        QAccessibleInterface* only = onlyFocusedNode();
        QVERIFY(only);
        QCOMPARE(only->text(QAccessible::Name), hourBarName(11));
        QCOMPARE(QAccessible::queryAccessibleInterface(chart)->focusChild(), only);
    }

    // A resized window builds the overview anew and shows the same answer: the keys stay on the
    // chart's bar they were on, read and ringed there.
    void chartKeepsItsBarThroughAResize()
    {
        salesHours = 12;
        QVERIFY(openFromTheMenu());
        QPointer<Bar> before = overview()->findChild<Bar*>();
        QVERIFY(before && tabTo(before));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(before, Qt::Key_Right);
        QCOMPARE(before->currentBar(), 3);

        world->useWindowSize(470, 820);
        Navigator::instance().rebuildAll();
        Bar* chart = nullptr;
        QTRY_VERIFY((chart = overview()->findChild<Bar*>()) && chart != before && chart->currentBars().size() == 12);
        QTRY_COMPARE(focused(), static_cast<QWidget*>(chart));
        QVERIFY(waitForStillness(world->window));
        QCOMPARE(chart->currentBar(), 3);
        QAccessibleInterface* only = onlyFocusedNode();
        QVERIFY(only);
        QCOMPARE(only->text(QAccessible::Name), hourBarName(3));
        checkRingOnBarAlone(chart, 3);
    }

    // A period without sales: the chart is one stop, read by its name, that no key but Tab leaves.
    void emptyChartIsOneNamedStop_data()
    {
        QTest::addColumn<bool>("arabic");
        QTest::newRow("en") << false;
        QTest::newRow("ar") << true;
    }
    void emptyChartIsOneNamedStop()
    {
        QFETCH(bool, arabic);
        noSales = true;
        QVERIFY(openFromTheMenu(arabic));
        auto* chart = overview()->findChild<Bar*>();
        QVERIFY(chart && tabTo(chart));
        QVERIFY(chart->currentBars().empty());
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(chart, key);
            QCOMPARE(focused(), static_cast<QWidget*>(chart));
        }
        QAccessibleInterface* only = onlyFocusedNode();
        QVERIFY(only);
        QCOMPARE(only, QAccessible::queryAccessibleInterface(chart));
        QCOMPARE(only->childCount(), 0);
        QCOMPARE(only->text(QAccessible::Name), T("净销售收入"));
        QTest::keyClick(chart, Qt::Key_Tab);
        QVERIFY(focused() != chart);
    }

    void treeHoldsOnlyWhatTheKeysReach_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("listsEmpty");
        QTest::addColumn<QString>("goodsName");  // the first goods row's name as sent
        QTest::newRow("sales broken down in sections") << false << false << QString();
        QTest::newRow("nothing sold, no sections") << true << false << QString();
        QTest::newRow("sections sent with no rows") << false << true << QString();
        QTest::newRow("a name longer than its row") << false << false << QStringLiteral("Chicken club sandwich with fries");
    }
    void treeHoldsOnlyWhatTheKeysReach()
    {
        QFETCH(bool, empty);
        QFETCH(bool, listsEmpty);
        QFETCH(QString, goodsName);
        noSales = empty;
        noSections = empty;
        emptyLists = listsEmpty;
        longGoodsName = goodsName;
        SaleView* view = openOverview();
        QVERIFY(view);
        if (empty)
            QVERIFY(view->findChildren<BreakdownList*>().isEmpty());
        const QList<QWidget*> stops = toolkit::tabStops(&world->window);
        QVERIFY(stops.contains(world->find("periodText")));
        // A stop of no height holds the keyboard on nothing seen: a list with no rows is none.
        for (QWidget* stop : stops)
            QVERIFY2(stop->height() > 0, qPrintable(stop->objectName() + QLatin1Char(' ') + stop->accessibleName()));
        for (BreakdownList* list : view->findChildren<BreakdownList*>()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
            QVERIFY(node);
            QCOMPARE(stops.contains(list), node->childCount() > 0);
            if (!goodsName.isEmpty() && list->accessibleName() == T("项目1")) {
                // The row shows its name cut, and is read by the whole name it stands for.
                QCOMPARE(node->child(1)->text(QAccessible::Name), goodsName + QStringLiteral(", x 2, 10"));
            }
        }
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(view);
        QVERIFY(root);
        checkTreeUnder(root, stops);
    }
};

QTEST_MAIN(TestSaleKeyboard)
#include "tst_sale_keyboard.moc"
