// What a screen reader finds on the order screens and in the side menu: rows named by all they
// show, in the order shown, the keyboard's row reported as focused; menu entries as menu items with
// a press action and the current screen checked; names in the display language.

#include "modules/OrderScreenSupport.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListBinding.h"
#include "modules/paidOrderPage/paidOrderList/PaidOrderListView.h"
#include "services/session/ZorvMenuPermit.h"
#include "support/AccessibleItems.h"
#include "support/DisplayLanguage.h"
#include "toolkit/Navigator.h"
#include "widget/NavigationDrawer.h"
#include "widget/tfDiaLog.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

using namespace testsupport;
using namespace ordertest;

namespace {

const char* kTreePaidList = "/m/zorvApp/paid/list";

// Three orders of 2023-11-14 (UTC); the second is on credit.
Json treeOrdersPage()
{
    Json rows = Json::array();
    for (int i = 0; i < 3; ++i)
        rows.push_back(Json {{"ordersId", "t" + std::to_string(i)}, {"code", "TC10" + std::to_string(i)},
                             {"totalAmount", 12.5 + i}, {"prepareCode", Json()}, {"createTime", 1700000000 - i * 60},
                             {"credit", i == 1 ? 5 : 0}});
    Json out = FakeBackOffice::envelope(200, "success", rows);
    out["totalcount"] = 3;
    return out;
}

}  // namespace

class TestAccessibleTree : public QObject {
    Q_OBJECT
    FakeBackOffice server;
    std::unique_ptr<ScreenWorld> world;

    // The paid orders of shop 11 for a user granted that screen, in a phone-sized window.
    // `menus`: the menu ids the user is granted besides the paid orders; each gets a blank screen.
    void openPaidOrders(const QString& language, const std::vector<int>& menus = {})
    {
        QVERIFY(useDisplayLanguage(language));
        Json user = ownerJson();
        Json tree = Json::array({Json {{"id", 146}, {"menuDtoList", Json::array()}}});
        for (int id : menus)
            tree.push_back(Json {{"id", id}, {"menuDtoList", Json::array()}});
        user["menuDtoList"] = tree;
        world = std::make_unique<ScreenWorld>(server, user);
        world->useShop(1, 11);
        world->useWindowSize(430, 800);
        world->overlay->resize(430, 800);
        std::vector<toolkit::RouteEntry> routes {screen<PaidOrderListBinding, PaidOrderListView>("/paid-order-list"), blankScreen("/setting")};
        for (const NavigationDrawer::Entry& entry : NavigationDrawer::entries())
            if (std::find(menus.begin(), menus.end(), entry.menuId) != menus.end())
                routes.push_back(blankScreen(entry.route));
        world->open(routes, QStringLiteral("/paid-order-list"));
    }

    // The side menu opened by `key` on the title bar's menu button, as a keyboard user opens it;
    // null when it does not show.
    NavigationDrawer* openMenuByKey(Qt::Key key)
    {
        world->window.activateWindow();
        QWidget* button = nullptr;
        if (!QTest::qWaitForWindowActive(&world->window) || !QTest::qWaitFor([&] { return (button = world->find("menuButton")) != nullptr; }, testsupport::waitMs(20000)))
            return nullptr;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key);
        NavigationDrawer* drawer = nullptr;
        if (!QTest::qWaitFor([&] { return (drawer = world->window.findChild<NavigationDrawer*>()) && drawer->isVisible(); }, testsupport::waitMs(20000)))
            return nullptr;
        return drawer;
    }

private slots:
    void initTestCase()
    {
        useTimeZone("UTC");
        Messages::install();
        QVERIFY(server.start() > 0);
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        server.onEnvelope("GET", "/m/zorvApp/sale/getSetAreaShop", 200, "success", areasWithShop());
        server.onJson("POST", kTreePaidList, treeOrdersPage());
    }
    void cleanup()
    {
        QVERIFY(waitForRequestsToEnd());
        world.reset();
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void orderRowsReadWholeAndFollowTheKeys_data() { addLanguageRowsOf({"en", "ar"}); }
    void orderRowsReadWholeAndFollowTheKeys()
    {
        QFETCH(QString, language);
        openPaidOrders(language);
        toolkit::ListContainer* rows = nullptr;
        QTRY_VERIFY((rows = list(*world)));
        QTRY_VERIFY(rows->rowCount() == 4 && rows->rowWidget(3));

        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(rows);
        QCOMPARE(node->role(), QAccessible::List);
        QList<QAccessibleInterface*> items;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i); child && child->object() && child->object()->parent() == rows->viewport()
                && qobject_cast<QWidget*>(child->object())->isVisible() && child->role() != QAccessible::ScrollBar)
                items << child;
        QCOMPARE(items.size(), 4);
        // The tree's order is the screen's: the day's header, then the orders top to bottom.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(items[i]->object(), rows->rowWidget(i));
        auto* day = qobject_cast<OrderDayHeader*>(rows->rowWidget(0));
        QVERIFY(day);
        QCOMPARE(items[0]->text(QAccessible::Name), day->text());
        // The header is read as the heading of the orders under it, never chosen.
        QCOMPARE(items[0]->role(), QAccessible::Heading);
        QVERIFY(!items[0]->state().selectable && !items[0]->state().focusable);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(items[i]->role(), QAccessible::ListItem);
        for (int i = 1; i < 4; ++i) {
            auto* row = qobject_cast<OrderListRow*>(rows->rowWidget(i));
            QVERIFY(row);
            const QString name = items[i]->text(QAccessible::Name);
            QVERIFY2(name.contains(row->titleText()), qPrintable(name));
            QVERIFY2(name.contains(row->amountText()), qPrintable(name));
            // The last line draws the time and, after a blank, the state; each is a part of its own.
            QString time = row->bottomText();
            const QString creditState = T("On credit-podv");
            QString state;
            if (time.endsWith(QLatin1Char(' ') + creditState)) {
                time.chop(creditState.size() + 1);
                state = creditState;
            }
            QVERIFY2(name.contains(time), qPrintable(name));
            QCOMPARE(name.contains(creditState), i == 2);
            QCOMPARE(state.isEmpty(), i != 2);
            // The parts are joined as the language reads a list: the Arabic comma in Arabic.
            QStringList parts {row->titleText(), row->amountText(), row->middleText(), time, state};
            parts.removeAll(QString());
            QCOMPARE(name, parts.join(language == QLatin1String("ar") ? QStringLiteral(u"\u060C ") : QStringLiteral(", ")));
        }

        // Up and Down move the row the list reports as focused and selected.
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
        rows->setFocus();
        QTRY_VERIFY(rows->hasFocus());
        QTest::keyClick(rows, Qt::Key_Home);
        QCOMPARE(rows->currentRow(), 1);  // the first order: the keys pass the day's header
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(rows->currentRow(), 2);
        QAccessibleInterface* focused = node->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->object(), rows->rowWidget(2));
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        QVERIFY(focused->text(QAccessible::Name).contains(T("On credit-podv")));
        // The row is the one node a reader finds focused; the list says only that it can be.
        const QList<QAccessibleInterface*> reported = focusedNodesUnder(QAccessible::queryAccessibleInterface(&world->window));
        QVERIFY2(reported.size() == 1, qPrintable(describedNodes(reported)));
        QCOMPARE(reported.first()->object(), rows->rowWidget(2));
        QVERIFY(node->state().focusable);
        QVERIFY(!node->state().focused);
        QTest::keyClick(rows, Qt::Key_Up);
        QCOMPARE(node->focusChild()->object(), rows->rowWidget(1));
        QVERIFY(!QAccessible::queryAccessibleInterface(rows->rowWidget(2))->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(rows->rowWidget(2))->state().focused);
    }

    void sideMenuEntriesAreMenuItems_data() { addLanguageRowsOf({"en", "ar"}); }
    void sideMenuEntriesAreMenuItems()
    {
        QFETCH(QString, language);
        openPaidOrders(language);
        QTRY_VERIFY(world->find("menuButton"));
        QTest::mouseClick(world->find("menuButton"), Qt::LeftButton);
        NavigationDrawer* drawer = nullptr;
        QTRY_VERIFY((drawer = world->window.findChild<NavigationDrawer*>()) && drawer->isVisible());

        QCOMPARE(QAccessible::queryAccessibleInterface(drawer)->text(QAccessible::Name), T("菜单"));
        QList<QWidget*> entries = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QCOMPARE(entries.size(), 2);
        QAccessibleInterface* paid = QAccessible::queryAccessibleInterface(entries[0]);
        QAccessibleInterface* setting = QAccessible::queryAccessibleInterface(entries[1]);
        QCOMPARE(paid->text(QAccessible::Name), capitalizeMenuLabel(T("已付款订单-podv")));
        QCOMPARE(setting->text(QAccessible::Name), capitalizeMenuLabel(T("设置")));
        for (QAccessibleInterface* entry : {paid, setting}) {
            QCOMPARE(entry->role(), QAccessible::MenuItem);
            QVERIFY(entry->actionInterface());
            QVERIFY(entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            QVERIFY(entry->state().checkable);
            // The icon is not in the tree: the entry's only child is its text.
            for (int i = 0; i < entry->childCount(); ++i)
                QVERIFY(!entry->child(i)->text(QAccessible::Name).isEmpty());
        }
        QVERIFY(paid->state().checked);  // the screen under the menu
        QVERIFY(!setting->state().checked);

        setting->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(world->route(), QStringLiteral("/setting"));
    }

    // The open side menu holds the keyboard: a reader finds a modal dialog named as the menu. A
    // question opened over it takes that over, and the menu is modal again once it has closed;
    // Escape closes the menu and leaves nothing modal.
    void sideMenuIsModalWhileItHoldsTheKeyboard()
    {
        openPaidOrders(QStringLiteral("en"));
        NavigationDrawer* drawer = openMenuByKey(Qt::Key_Space);
        QVERIFY(drawer);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(drawer);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Dialog);
        QCOMPARE(node->text(QAccessible::Name), T("菜单"));
        QVERIFY(node->state().modal);

        auto* question = new tfDiaLog([] {}, [] {}, QStringLiteral("Leave?"), 1, QStringLiteral("Leave"));
        tfDiaLog::show(question);
        QTRY_VERIFY(toolkit::Navigator::instance().isTopPopup(question));
        QVERIFY(QAccessible::queryAccessibleInterface(question)->state().modal);
        QVERIFY(!QAccessible::queryAccessibleInterface(drawer)->state().modal);
        toolkit::Navigator::instance().closePopup(question);
        QTRY_VERIFY(toolkit::Navigator::instance().isTopPopup(drawer));
        QVERIFY(QAccessible::queryAccessibleInterface(drawer)->state().modal);

        QPointer<NavigationDrawer> held(drawer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!toolkit::Navigator::instance().isPopupOpen());
        QVERIFY(!held || !QAccessible::queryAccessibleInterface(held)->state().modal);
    }

    // In the open side menu Up and Down go from entry to entry, round at either end, and Home and
    // End to the first and last; the entry with the keys is the one a screen reader hears as
    // focused, and Return opens it.
    void sideMenuEntriesFollowTheArrows_data() { addLanguageRowsOf({"en", "ar"}); }
    void sideMenuEntriesFollowTheArrows()
    {
        QFETCH(QString, language);
        openPaidOrders(language, {145, 151});
        NavigationDrawer* drawer = openMenuByKey(Qt::Key_Space);
        QVERIFY(drawer);
        const QList<QWidget*> entries = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QCOMPARE(entries.size(), 4);  // open tickets, paid orders, inventory, settings
        QTRY_COMPARE(QApplication::focusWidget(), entries[1]);  // the screen under the menu

        auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        const struct {
            Qt::Key key;
            int to;
        } steps[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 0}, {Qt::Key_Down, 1},
                     {Qt::Key_Up, 0},   {Qt::Key_Up, 3},   {Qt::Key_Up, 2},   {Qt::Key_Home, 0},
                     {Qt::Key_End, 3},  {Qt::Key_Home, 0}, {Qt::Key_Up, 3},   {Qt::Key_Up, 2}};
        for (const auto& step : steps) {
            press(step.key);
            QCOMPARE(QApplication::focusWidget(), entries[step.to]);
            QVERIFY(QAccessible::queryAccessibleInterface(entries[step.to])->state().focused);
        }
        // Tab still goes round the menu only.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entries[3]);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), entries[0]);
        press(Qt::Key_Return);
        QTRY_COMPARE(world->route(), QStringLiteral("/no-pay-order-list"));
    }

    // The side menu opens on the entry of the screen under it, the one the tree marks as current,
    // whether it is first, in the middle or last; Return (or Space) there only closes the menu, the
    // screen staying as it was and the keyboard going back to the menu button that opened it.
    void sideMenuOpensOnTheCurrentScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("menus");
        QTest::addColumn<int>("current");  // place of the paid orders among the entries
        QTest::addColumn<int>("key");
        QTest::newRow("en, in the middle, Return") << "en" << QList<int> {145, 151} << 1 << int(Qt::Key_Return);
        QTest::newRow("ar, in the middle, Return") << "ar" << QList<int> {145, 151} << 1 << int(Qt::Key_Return);
        QTest::newRow("en, first, Space") << "en" << QList<int> {151} << 0 << int(Qt::Key_Space);
        QTest::newRow("en, after every other, Enter") << "en" << QList<int> {144, 145} << 2 << int(Qt::Key_Enter);
    }
    void sideMenuOpensOnTheCurrentScreen()
    {
        QFETCH(QString, language);
        QFETCH(QList<int>, menus);
        QFETCH(int, current);
        QFETCH(int, key);
        openPaidOrders(language, std::vector<int>(menus.begin(), menus.end()));
        NavigationDrawer* drawer = openMenuByKey(Qt::Key_Return);
        QVERIFY(drawer);
        const QList<QWidget*> entries = drawer->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QCOMPARE(entries.size(), menus.size() + 2);
        QTRY_COMPARE(QApplication::focusWidget(), entries[current]);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(entries[current]);
        QCOMPARE(node->text(QAccessible::Name), capitalizeMenuLabel(T("已付款订单-podv")));
        QVERIFY(node->state().focused);
        QVERIFY(node->state().checked);
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(QAccessible::queryAccessibleInterface(entries[i])->state().checked, i == current);

        QWidget* page = world->page();
        QTest::keyClick(entries[current], Qt::Key(key));
        QTRY_VERIFY(!world->window.findChild<NavigationDrawer*>() || !world->window.findChild<NavigationDrawer*>()->isVisible());
        QCOMPARE(world->route(), QStringLiteral("/paid-order-list"));
        QCOMPARE(world->page(), page);
        QTRY_COMPARE(QApplication::focusWidget(), world->find("menuButton"));
    }
};

QTEST_MAIN(TestAccessibleTree)
#include "tst_accessible_tree.moc"
