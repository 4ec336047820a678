/*
 * Checks where a signed-in or signed-out user is sent when asking for a route, and pins the
 * application's route table that those decisions refer to. Rows feed a menu tree, a token, a route
 * and a stand-alone list of built names to the redirect rule, so it is tested without a server, a
 * window or the real table. Two further tests read the real table, one for the menu id its guarded
 * routes need and one for its order. The rest call the menu helpers directly: collecting ids,
 * choosing a landing route and capitalising a label.
 */
#include "routes/AppPages.h"
#include "services/session/ZorvMenuPermit.h"

#include <QtTest>

namespace {
Json tree(const char* text)
{
    return Json::parse(text);
}

// A route table: "all" holds every name but "/nowhere"; otherwise the listed names.
ZorvMenuPermit::RouteHeld table(const QString& built)
{
    if (built == QLatin1String("all"))
        return [](const QString& r) { return r != QLatin1String("/nowhere"); };
    // Names are matched exactly and not trimmed, so a space after a comma would become part of the
    // next name.
    const QStringList names = built.split(QLatin1Char(','));
    // The list is captured by value because the returned function is called after this local has
    // gone.
    return [names](const QString& r) { return names.contains(r); };
}
}  // namespace

class TestRouteGuard : public QObject {
    Q_OBJECT
private slots:
    void redirect_data()
    {
        QTest::addColumn<QString>("menus");  // "" = no tree
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("expected");  // "" = opens
        QTest::addColumn<QString>("built");     // the route table

        QTest::newRow("no token, working route") << "" << "" << "/sale" << "/login" << "all";
        QTest::newRow("no token, public route") << "" << "" << "/register" << "" << "all";
        QTest::newRow("empty name is public") << "" << "" << "" << "" << "all";
        const QString only146 = R"([{"id":146}])";
        QTest::newRow("146 only: sale") << only146 << "t" << "/sale" << "/paid-order-list" << "all";
        QTest::newRow("146 only: detail") << only146 << "t" << "/paid-order-detail" << "" << "all";
        QTest::newRow("146 only: account") << only146 << "t" << "/account" << "" << "all";
        QTest::newRow("146 only: select-shop") << only146 << "t" << "/select-shop" << "" << "all";
        // These ids match no screen. Unlike the empty tree below, they still make settings the
        // landing route.
        const QString foreign = R"([{"id":1},{"id":2}])";
        QTest::newRow("nothing granted: sale") << foreign << "t" << "/sale" << "/setting" << "all";
        QTest::newRow("nothing granted: inventory") << foreign << "t" << "/inventroy" << "/setting" << "all";
        QTest::newRow("nothing granted: setting") << foreign << "t" << "/setting" << "" << "all";
        // An empty array leaves only settings open: /account, which the 146 rows open without a
        // matching id, goes to /login here.
        QTest::newRow("empty tree: setting") << "[]" << "t" << "/setting" << "" << "all";
        QTest::newRow("empty tree: account") << "[]" << "t" << "/account" << "/login" << "all";
        QTest::newRow("empty tree: select-shop") << "[]" << "t" << "/select-shop" << "/login" << "all";
        QTest::newRow("no tree: setting") << "" << "t" << "/setting" << "" << "all";
        // Id 149 sits two levels below the top entry and must still open /fee, so collecting has
        // to descend through nested lists.
        const QString deep = R"([{"id":1,"menuDtoList":[{"id":2,"menuDtoList":[{"id":149}]}]}])";
        QTest::newRow("three levels deep") << deep << "t" << "/fee" << "" << "all";
        QTest::newRow("real id 144.0") << R"([{"id":144.0}])" << "t" << "/sale" << "" << "all";
        QTest::newRow("text id grants nothing") << R"([{"id":"144"}])" << "t" << "/sale" << "/setting" << "all";
        // The number and the string are passed over, and 148 counts although its child list is an
        // object. The 144 inside that object is not collected, so /sale is refused and the user
        // lands on /item.
        QTest::newRow("odd shapes skipped") << R"([5,"x",{"id":148,"menuDtoList":{"id":144}}])" << "t" << "/sale" << "/item" << "all";
        QTest::newRow("unknown route, signed out") << "" << "" << "/nowhere" << "/login" << "all";
        // The same empty name opens as public under "all", which holds it. This table lists only
        // /login and /setting, so the name is unknown and leads to /login.
        QTest::newRow("unknown empty name, signed out") << "" << "" << "" << "/login" << "/login,/setting";
        QTest::newRow("unknown route, 146") << only146 << "t" << "/nowhere" << "/paid-order-list" << "all";
        QTest::newRow("unknown route, empty tree") << "[]" << "t" << "/nowhere" << "/setting" << "all";
        // Leaves out /paid-order-list, so a user with only 146 has no built landing screen and
        // falls to /setting. Once that name is appended, the same grant lands there instead.
        const QString built = "/login,/sale,/item,/setting,/account";
        QTest::newRow("146 unbuilt: lands on setting") << only146 << "t" << "/sale" << "/setting" << built;
        QTest::newRow("146 unbuilt: inventory") << only146 << "t" << "/inventroy" << "/setting" << built;
        QTest::newRow("146 built: inventory") << only146 << "t" << "/inventroy" << "/paid-order-list" << built + ",/paid-order-list,/inventroy";
        QTest::newRow("items skip unbuilt orders") << R"([{"id":145},{"id":148}])" << "t" << "/nowhere" << "/item" << built;
    }
    void redirect()
    {
        QFETCH(QString, menus);
        QFETCH(QString, token);
        QFETCH(QString, route);
        QFETCH(QString, expected);
        QFETCH(QString, built);
        // Empty text is not valid JSON, so an empty cell becomes a default Json. That keeps "no
        // tree" apart from "[]", which is a tree granting nothing.
        const Json tree = menus.isEmpty() ? Json() : Json::parse(menus.toStdString());
        const auto result = ZorvRouteAccess::redirect(tree, route, token, table(built));
        // No result means the route opens, and it compares equal to the empty string such rows
        // expect.
        QCOMPARE(result.value_or(QString()), expected);
    }

    // A route without a menu id opens for every signed-in user, whatever the menu grants: a
    // screen added to the table must get its menu's id, unless it is one of the few that every
    // screen shares (the home page and the shop and area pickers) or a public route.
    void everyRouteIsGuardedByItsMenu()
    {
        const QStringList openToAll {QStringLiteral("/home"), QStringLiteral("/select-shop"), QStringLiteral("/select-area")};
        for (const toolkit::RouteEntry& page : AppPages::routes()) {
            if (ZorvAuthGuard::isPublicRoute(page.name) || openToAll.contains(page.name))
                continue;
            // Only the presence of an id is checked, not that it is the right one. The test stops
            // at the first route without one, so a second gap shows up after the first is filled.
            QVERIFY2(ZorvMenuPermit::menuIdForRoute(page.name).has_value(),
                     qPrintable(page.name + QStringLiteral(" has no menu id in ZorvMenuPermit")));
        }
    }

    // The table keeps its one order: places taken from its start, its middle and its end.
    void tableOrder_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("route");
        const QStringList expected {"/home", "/login", "/reset-password", "/sale", "/setting", "/account", "/item", "/select-shop",
                                    "/query-duty", "/select-area", "/staff-duty", "/duty-detail", "/start", "/no-pay-order-list"};
        // The index doubles as the place, so these names pin places 0 to 13 without a gap.
        for (int i = 0; i < expected.size(); ++i)
            QTest::newRow(qPrintable(expected[i])) << i << expected[i];
        QTest::newRow("/inventroy") << 24 << "/inventroy";
        QTest::newRow("/supplier") << 29 << "/supplier";
        QTest::newRow("/allocate") << 34 << "/allocate";
        QTest::newRow("/warehousing") << 39 << "/warehousing";
        QTest::newRow("/scrap") << 43 << "/scrap";
        QTest::newRow("/lose") << 48 << "/lose";
        QTest::newRow("/stocktaking") << 52 << "/stocktaking";
        QTest::newRow("/product-new") << 57 << "/product-new";
        QTest::newRow("/register") << 62 << "/register";
        QTest::newRow("/exceptional-invoice-list") << 65 << "/exceptional-invoice-list";
        QTest::newRow("/goods-index-page") << 67 << "/goods-index-page";
        QTest::newRow("/fee") << 75 << "/fee";
        QTest::newRow("/paid-order-list") << 78 << "/paid-order-list";
        QTest::newRow("/discount") << 80 << "/discount";
    }
    void tableOrder()
    {
        QFETCH(int, place);
        QFETCH(QString, route);
        const auto& table = AppPages::routes();
        // Adding a route means changing this count and each pinned place after it: one inserted at
        // 30 leaves /supplier at 29 but moves /allocate from 34 to 35. The count is compared
        // first, so a short table fails here before the lookup.
        QCOMPARE(int(table.size()), 81);
        QCOMPARE(table.at(size_t(place)).name, route);
    }

    void collectIds()
    {
        QCOMPARE(ZorvMenuPermit::collectIds(tree(R"([{"id":144.0},{"id":"144"}])")), QSet<long long>({144}));
        QCOMPARE(ZorvMenuPermit::collectIds(Json()), QSet<long long>());
        // A missing tree hides nothing, although it yields no ids.
        QVERIFY(ZorvMenuPermit::canShow(Json(), 152));
        // 151 comes first in the tree, yet 149's /fee wins, so the landing order is not the tree's
        // order.
        QCOMPARE(ZorvMenuPermit::firstAllowedRoute(tree(R"([{"id":151},{"id":149}])"), table("all")), QStringLiteral("/fee"));
        // Landing names only built screens, with settings as the last resort.
        QCOMPARE(ZorvMenuPermit::firstAllowedRoute(tree(R"([{"id":151},{"id":149}])"), table("/inventroy,/setting")),
                 QStringLiteral("/inventroy"));
        // Settings is returned even though this table holds only /sale: the last resort is not
        // looked up in the table.
        QCOMPARE(ZorvMenuPermit::firstAllowedRoute(tree(R"([{"id":146}])"), table("/sale")), QStringLiteral("/setting"));
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower") << "sale" << "Sale";
        // The bracket is skipped to reach the first letter, and the second word stays lower case.
        QTest::newRow("bracket") << "(paid) orders" << "(Paid) orders";
        QTest::newRow("digits") << "123" << "123";
        QTest::newRow("empty") << "" << "";
        // Upper-casing can lengthen the text: the first letter becomes two, six characters turn
        // into seven, and the later ß stays.
        QTest::newRow("german sharp s") << QString::fromUtf8("ßtraße") << QString::fromUtf8("SStraße");
        QTest::newRow("han unchanged") << QString::fromUtf8("销售") << QString::fromUtf8("销售");
    }
    void capitalize()
    {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        QCOMPARE(capitalizeMenuLabel(label), expected);
    }
};

// Runs with a QCoreApplication, so a test that creates widgets cannot be added here.
QTEST_GUILESS_MAIN(TestRouteGuard)
#include "tst_route_guard.moc"
