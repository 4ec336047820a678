// The summary page of the sales and tip overviews used with the keys alone, looked at where a
// user looks: which row of a breakdown the keys are on (as a screen reader is told it), where that
// row and its list's heading stand in the window against the part of the page the view shows
// under the period band, and the ring drawn on the row.
#include "DemoSales.h"
#include "modules/feePage/fee/FeeBinding.h"
#include "modules/feePage/fee/FeeView.h"
#include "modules/sales/sale/SaleBinding.h"
#include "modules/sales/sale/SaleView.h"
#include "support/FocusMarks.h"
#include "support/ScreenWorld.h"
#include "support/SessionTestSupport.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"
#include "toolkit/ScreenAdapter.h"
#include "widget/ListPageLoadGate.h"
#include "widget/statistics/Bar.h"
#include "widget/statistics/BreakdownList.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

namespace {

// `count` breakdown rows named "<prefix> 1" and on, each sold and with an amount.
Json keyedSummaryRows(const char* nameKey, const char* prefix, int count)
{
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{nameKey, QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(i).toStdString()},
                        {"num", i},
                        {"amount", 2 * i + 1}});
    return rows;
}

// Both overviews with an item section longer than the window and two short ones under it.
void scriptKeyedSummaries(FakeBackOffice& server)
{
    DemoSales::install(server);  // the shop check's areas and shops
    const Json summary = Json::parse(R"({"num":36,"amount":1834.5,"aveAmount":50.96,"saleList":[
        {"date":"2026-03-15 09","amount":100,"aveAmount":10,"num":10},{"date":"2026-03-15 11","amount":245.5,"aveAmount":20,"num":2}]})");
    server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSell", 200, "ok", summary);
    Json breakdown = Json::object();
    breakdown["Fee"] = Json::parse(R"([{"feeName":"Service charge","amount":3},{"feeName":"Tip","amount":2}])");
    breakdown["Goods"] = keyedSummaryRows("goodsName", "Goods", 12);
    breakdown["Type"] = keyedSummaryRows("typeName", "Type", 4);
    breakdown["User"] = keyedSummaryRows("userName", "Clerk", 3);
    server.onEnvelope("POST", "/m/zorvApp/sale/getZorvSellBreakdown", 200, "ok", breakdown);
    Json tips = summary;
    tips["goodsList"] = keyedSummaryRows("goodsName", "Goods", 14);
    tips["typeList"] = keyedSummaryRows("typeName", "Type", 4);
    tips["userList"] = keyedSummaryRows("userName", "Clerk", 3);
    server.onEnvelope("POST", "/m/zorvApp/fee/getZorvFee", 200, "success", tips);
}

// `rect` of `widget` in its window's coordinates.
QRect placedInWindow(const QWidget* widget, const QRect& rect)
{
    return rect.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
}

QString describeRect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Whether the tree under `node` holds a node of `object`, one a reader can reach: scrolled out
// of the view it reports itself off screen (so not showing), but it is there.
bool treeHolds(QAccessibleInterface* node, const QObject* object, int depth = 0)
{
    if (!node || depth > 40)
        return false;
    if (node->object() == object)
        return node->state().offscreen || !node->state().invisible;
    for (int i = 0; i < node->childCount(); ++i)
        if (treeHolds(node->child(i), object, depth + 1))
            return true;
    return false;
}

}  // namespace

class TestStatisticsSummaryKeys : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    std::unique_ptr<testsupport::ScreenWorld> world;

    // The overview of `route` at 430 by 800 with its three sections shown, or null.
    QWidget* open(const QString& route)
    {
        world = std::make_unique<testsupport::ScreenWorld>(server, testsupport::ownerJson());
        world->useWindowSize(430, 800);
        world->overlay->resize(430, 800);
        world->useShop();
        world->open({testsupport::screen<SaleBinding, SaleView>("/sale"), testsupport::screen<FeeBinding, FeeView>("/fee")}, route);
        QWidget* page = world->page();
        world->window.activateWindow();
        if (!page || !QTest::qWaitForWindowActive(&world->window))
            return nullptr;
        // Loaded, and the page settled in the window (no longer sliding in).
        const bool shown = QTest::qWaitFor([this, page] {
            auto* gate = page->findChild<QWidget*>(QStringLiteral("summaryCard"))->findChild<ListPageLoadGate*>();
            return sections(page).size() == 3 && gate->showing() == ListPageLoadGate::Showing::Content
                && testsupport::placeInWindow(page) == world->window.rect();
        }, testsupport::waitMs(5000));
        return shown && testsupport::waitForRequestsToEnd() ? page : nullptr;
    }

    // The breakdown lists shown, top to bottom: items, categories, employees.
    static QList<BreakdownList*> sections(QWidget* page)
    {
        QList<BreakdownList*> out;
        for (BreakdownList* list : page->findChildren<BreakdownList*>())
            if (list->isVisible())
                out << list;
        std::sort(out.begin(), out.end(), [](BreakdownList* a, BreakdownList* b) {
            return testsupport::placeInWindow(a).top() < testsupport::placeInWindow(b).top();
        });
        return out;
    }

    static toolkit::ListContainer* summaryList(QWidget* page)
    {
        auto* chart = page->findChild<Bar*>();
        for (auto* list : page->findChildren<toolkit::ListContainer*>())
            if (chart && list->isAncestorOf(chart))
                return list;
        return nullptr;
    }

    // Where the page shows its content: the view of its list, under the period band.
    static QRect viewInWindow(QWidget* page) { return testsupport::placeInWindow(summaryList(page)->viewport()); }

    // The row of `list` the keys are on, as a screen reader finds it: its one focused item.
    static int keysRow(BreakdownList* list)
    {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(list);
        int row = -1;
        for (int i = 0; node && i < node->childCount(); ++i)
            if (node->child(i)->state().focused)
                row = row < 0 ? i : -2;  // two focused rows are none
        return row;
    }

    static QLabel* headingOf(BreakdownList* list) { return list->parentWidget()->findChild<QLabel*>(); }

    // Fails unless `rect` (in the window) lies wholly inside the page's view.
    static bool showsInView(QWidget* page, const QRect& rect, const QString& what)
    {
        const QRect view = viewInWindow(page);
        if (view.contains(rect))
            return true;
        qWarning("%s at %s, out of the view at %s", qPrintable(what), qPrintable(describeRect(rect)), qPrintable(describeRect(view)));
        return false;
    }

    // The list has the keys on one row, that row shows in the view, and so does the list's heading
    // when the row is near enough to it to show with it.
    static bool keysRowShows(QWidget* page, BreakdownList* list, bool withHeading)
    {
        const int row = keysRow(list);
        if (QApplication::focusWidget() != list || row < 0) {
            qWarning("the keys are not on a row of %s", qPrintable(list->accessibleName()));
            return false;
        }
        const QRect shown = placedInWindow(list, list->rowRect(row));
        if (!showsInView(page, shown, QStringLiteral("%1 row %2").arg(list->accessibleName()).arg(row)))
            return false;
        QLabel* heading = headingOf(list);
        return !withHeading || showsInView(page, testsupport::placeInWindow(heading), QStringLiteral("heading ") + heading->text());
    }

    // Whether a Tab stop shows: a control of the page in its view, one of the bars above it in
    // the window; a list by its keys' row and heading.
    static bool stopShows(QWidget* page, QWidget* stop)
    {
        if (auto* list = qobject_cast<BreakdownList*>(stop))
            return keysRowShows(page, list, true);
        if (summaryList(page)->viewport()->isAncestorOf(stop))
            return showsInView(page, testsupport::placeInWindow(stop), QString::fromLatin1(stop->metaObject()->className()));
        return stop->isVisible() && stop->window()->rect().contains(testsupport::placeInWindow(stop));
    }

    static QString stopName(QWidget* w)
    {
        if (!w)
            return QStringLiteral("none");
        return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName());
    }

private slots:
    void initTestCase()
    {
        testsupport::useTimeZone("UTC");
        testsupport::useLanguage(QLocale::English);
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        const QDateTime fixed(QDate(2026, 3, 15), QTime(14, 30));
        StatisticsRange::clock() = [fixed] { return fixed; };
        server.clearScripts();
        server.clearRequests();
        scriptKeyedSummaries(server);
    }
    void cleanup()
    {
        testsupport::waitForRequestsToEnd();
        world.reset();
        toolkit::Registry::instance().resetForTests();
    }

    void keysStayOnTheListsRows_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("section");  // 0 the items, longer than the view; 2 the employees
        QTest::newRow("sales, items") << "/sale" << 0;
        QTest::newRow("sales, employees") << "/sale" << 2;
        QTest::newRow("tips, items") << "/fee" << 0;
        QTest::newRow("tips, employees") << "/fee" << 2;
    }
    // In a section End and Home take the keys to its last and first row, Page Down and Page Up
    // a view's worth of rows on and back, stopping at the ends; the row reached is ringed and
    // brought into the view, never left behind while the page scrolls away. A list the keys
    // come back to shows the row they left.
    void keysStayOnTheListsRows()
    {
        QFETCH(QString, route);
        QFETCH(int, section);
        QWidget* page = open(route);
        QVERIFY(page);
        BreakdownList* list = sections(page).at(section);
        const int last = int(list->lines().size()) - 1;
        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(testsupport::tabUntil(&world->window, [list](QWidget* w) { return w == list; }));
        QCOMPARE(keysRow(list), 0);
        QVERIFY(keysRowShows(page, list, true));

        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(keysRow(list), last);
        QVERIFY(keysRowShows(page, list, false));
        {
            // The ring is on that row: it goes when the keys step off it, the page holding still.
            const QRect rowShown = placedInWindow(list, list->rowRect(last));
            const QImage ringed = world->window.grab(rowShown).toImage();
            QTest::keyClick(list, Qt::Key_Up);
            QCOMPARE(keysRow(list), last - 1);
            QCOMPARE(placedInWindow(list, list->rowRect(last)), rowShown);
            const testsupport::FocusMark mark = testsupport::focusMark(world->window.grab(rowShown).toImage(), ringed);
            QVERIFY2(mark.pixels >= rowShown.width(), qPrintable(QString::number(mark.pixels)));
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(keysRow(list), last);
        }

        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(keysRow(list), 0);
        QVERIFY(keysRowShows(page, list, true));

        // A page is what the view shows: more than one row and no more than fit in it.
        const int rowsInView = viewInWindow(page).height() / list->rowHeight();
        for (const auto& [key, end] : {std::pair {Qt::Key_PageDown, last}, std::pair {Qt::Key_PageUp, 0}}) {
            for (int press = 0; press < 30 && keysRow(list) != end; ++press) {
                const int from = keysRow(list);
                QTest::keyClick(list, key);
                const int moved = std::abs(keysRow(list) - from);
                QVERIFY2(moved >= std::min(2, std::abs(end - from)) && moved <= rowsInView,
                         qPrintable(QStringLiteral("from row %1 to %2").arg(from).arg(keysRow(list))));
                QVERIFY(keysRowShows(page, list, false));
            }
            QCOMPARE(keysRow(list), end);
            QTest::keyClick(list, key);
            QCOMPARE(keysRow(list), end);
        }

        // Left on the last row and come back to, by Tab and Shift+Tab: that row shows again.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, section == 0 ? Qt::Key_Tab : Qt::Key_Backtab);
        QVERIFY(QApplication::focusWidget() != list);
        QTest::keyClick(QApplication::focusWidget(), section == 0 ? Qt::Key_Backtab : Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        QCOMPARE(keysRow(list), last);
        QVERIFY(keysRowShows(page, list, false));
    }

    void keysKeepTheirRowThroughResizes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("sales") << "/sale";
        QTest::newRow("tips") << "/fee";
    }
    // A resize builds the page anew for the window's new size: the keys stay in the item list on
    // the row they were on, that row in the view, whether the window grows or shrinks.
    void keysKeepTheirRowThroughResizes()
    {
        QFETCH(QString, route);
        QWidget* page = open(route);
        QVERIFY(page);
        BreakdownList* list = sections(page).at(0);
        const int last = int(list->lines().size()) - 1;
        world->find("menuButton")->setFocus(Qt::TabFocusReason);
        QVERIFY(testsupport::tabUntil(&world->window, [list](QWidget* w) { return w == list; }));
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(keysRow(list), last);

        for (const QSize& size : {QSize(1400, 900), QSize(1000, 620), QSize(430, 800)}) {
            const QWidget* before = page;
            world->useWindowSize(size.width(), size.height());
            toolkit::Navigator::instance().rebuildAll();
            // Built anew, loaded and settled in the window, the keys back on the item list.
            QVERIFY2(QTest::qWaitFor([&] {
                page = world->page();
                if (!page || page == before || testsupport::placeInWindow(page) != world->window.rect())
                    return false;
                const QList<BreakdownList*> shown = sections(page);
                return shown.size() == 3 && QApplication::focusWidget() == shown.at(0);
            }, testsupport::waitMs(5000)), qPrintable(QStringLiteral("at %1x%2 the keys are on %3").arg(size.width()).arg(size.height())
                                     .arg(stopName(QApplication::focusWidget()))));
            list = sections(page).at(0);
            QCOMPARE(keysRow(list), last);
            QVERIFY(keysRowShows(page, list, false));
        }
    }

    void tabFollowsTheScreenWhereverItIsScrolled_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("sales") << "/sale";
        QTest::newRow("tips") << "/fee";
    }
    // Tab goes from the title bar down the page to the last section, and Shift+Tab from there
    // all the way back up the same way, through the chart at the page's top however far the page
    // was scrolled: each stop comes into the view as the keys reach it, a list with its heading.
    // Scrolled down to the end, the summary card and its chart are still in a screen reader's
    // tree, read as off screen.
    void tabFollowsTheScreenWhereverItIsScrolled()
    {
        QFETCH(QString, route);
        QWidget* page = open(route);
        QVERIFY(page);
        auto* chart = page->findChild<Bar*>();
        QWidget* shop = world->find("shopIcon");
        QWidget* menu = world->find("menuButton");
        QVERIFY(chart && shop && menu);
        const QList<BreakdownList*> lists = sections(page);

        menu->setFocus(Qt::TabFocusReason);
        QList<QWidget*> down;
        for (int i = 0; i < 30 && (down.isEmpty() || QApplication::focusWidget() != menu); ++i) {
            QWidget* stop = QApplication::focusWidget();
            QVERIFY(stop);
            QVERIFY2(stopShows(page, stop), qPrintable(stopName(stop)));
            down << stop;
            QTest::keyClick(stop, Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), menu);
        QVERIFY(down.indexOf(shop) >= 0 && down.indexOf(shop) < down.indexOf(chart));
        QCOMPARE(down.mid(down.size() - 3), (QList<QWidget*> {lists[0], lists[1], lists[2]}));
        QCOMPARE(down.indexOf(chart), down.indexOf(lists[0]) - 1);

        // On the last section's last row the page has scrolled the card out of the view.
        QTest::keyClick(menu, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lists[2]));
        QTest::keyClick(lists[2], Qt::Key_End);
        QVERIFY(keysRowShows(page, lists[2], true));
        const QRect chartShown = testsupport::placeInWindow(chart);
        QVERIFY2(!chart->isVisible() || !viewInWindow(page).intersects(chartShown), qPrintable(describeRect(chartShown)));
        QWidget* cardRow = page->findChild<QWidget*>(QStringLiteral("summaryCard"))->parentWidget();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&world->window);
        QVERIFY(treeHolds(root, cardRow));
        QVERIFY(treeHolds(root, chart));
        QVERIFY(QAccessible::queryAccessibleInterface(cardRow)->state().offscreen);
        QVERIFY(!QAccessible::queryAccessibleInterface(lists[2]->parentWidget()->parentWidget())->state().offscreen);

        QList<QWidget*> up {lists[2]};
        for (int i = 0; i < 30 && QApplication::focusWidget() != menu; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QWidget* stop = QApplication::focusWidget();
            QVERIFY(stop);
            QVERIFY2(stopShows(page, stop), qPrintable(stopName(stop)));
            up << stop;
        }
        std::reverse(up.begin(), up.end());
        QCOMPARE(up, down);
    }
};

QTEST_MAIN(TestStatisticsSummaryKeys)
#include "tst_statistics_summary_keys.moc"
