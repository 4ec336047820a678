#include "routes/ZorvMenuPermit.h"

#include <QtTest>

namespace {
Json tree(const char* text)
{
    return Json::parse(text);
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

        QTest::newRow("no token, working route") << "" << "" << "/sale" << "/login";
        QTest::newRow("no token, public route") << "" << "" << "/register" << "";
        QTest::newRow("empty name is public") << "" << "" << "" << "";
        const QString only146 = R"([{"id":146}])";
        QTest::newRow("146 only: sale") << only146 << "t" << "/sale" << "/paid-order-list";
        QTest::newRow("146 only: detail") << only146 << "t" << "/paid-order-detail" << "";
        QTest::newRow("146 only: account") << only146 << "t" << "/account" << "";
        QTest::newRow("146 only: select-shop") << only146 << "t" << "/select-shop" << "";
        const QString foreign = R"([{"id":1},{"id":2}])";
        QTest::newRow("nothing granted: sale") << foreign << "t" << "/sale" << "/setting";
        QTest::newRow("nothing granted: inventory") << foreign << "t" << "/inventroy" << "/setting";
        QTest::newRow("nothing granted: setting") << foreign << "t" << "/setting" << "";
        QTest::newRow("empty tree: setting") << "[]" << "t" << "/setting" << "";
        QTest::newRow("empty tree: account") << "[]" << "t" << "/account" << "/login";
        QTest::newRow("empty tree: select-shop") << "[]" << "t" << "/select-shop" << "/login";
        QTest::newRow("no tree: setting") << "" << "t" << "/setting" << "";
        const QString deep = R"([{"id":1,"menuDtoList":[{"id":2,"menuDtoList":[{"id":149}]}]}])";
        QTest::newRow("three levels deep") << deep << "t" << "/fee" << "";
        QTest::newRow("real id 144.0") << R"([{"id":144.0}])" << "t" << "/sale" << "";
        QTest::newRow("text id grants nothing") << R"([{"id":"144"}])" << "t" << "/sale" << "/setting";
        QTest::newRow("odd shapes skipped") << R"([5,"x",{"id":148,"menuDtoList":{"id":144}}])" << "t" << "/sale" << "/item";
        QTest::newRow("unknown route opens") << only146 << "t" << "/nowhere" << "";
    }
    void redirect()
    {
        QFETCH(QString, menus);
        QFETCH(QString, token);
        QFETCH(QString, route);
        QFETCH(QString, expected);
        const Json tree = menus.isEmpty() ? Json() : Json::parse(menus.toStdString());
        const auto result = ZorvRouteAccess::redirect(tree, route, token);
        QCOMPARE(result.value_or(QString()), expected);
    }

    void collectIds()
    {
        QCOMPARE(ZorvMenuPermit::collectIds(tree(R"([{"id":144.0},{"id":"144"}])")), QSet<long long>({144}));
        QCOMPARE(ZorvMenuPermit::collectIds(Json()), QSet<long long>());
        QVERIFY(ZorvMenuPermit::canShow(Json(), 152));
        QCOMPARE(ZorvMenuPermit::firstAllowedRoute(tree(R"([{"id":151},{"id":149}])")), QStringLiteral("/fee"));
    }

    void capitalize_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower") << "sale" << "Sale";
        QTest::newRow("bracket") << "(paid) orders" << "(Paid) orders";
        QTest::newRow("digits") << "123" << "123";
        QTest::newRow("empty") << "" << "";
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

QTEST_GUILESS_MAIN(TestRouteGuard)
#include "tst_route_guard.moc"
