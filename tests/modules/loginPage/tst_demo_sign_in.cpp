// The demo path through the application's own route table and guard: the demo owner signs in,
// lands on the first screen the menu grants, picks another shop and a duty area.
#include "DemoTenant.h"
#include "LoginTestSupport.h"
#include "VelmoraRootApp.h"
#include "widget/PickerRow.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;
using Json = nlohmann::ordered_json;

class TestDemoSignIn : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    // The test client is handed this variable's address, so it is a member that outlives
    // initTestCase and not a local of it.
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

private slots:
    void initTestCase()
    {
        // A failure here ends the run before any test function, since Qt Test skips them when
        // initTestCase fails.
        QVERIFY(server.start() > 0);
        DemoTenant::install(server);
        setUpClient(&clock);
    }

    void ownerSignsInAndPicksAShop()
    {
        SessionWorld world(server);
        useWindow(world, true);
        configureNavigator(world.pageHost);
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Email"));
        signInThroughTheForm(QString::fromLatin1(DemoTenant::loginName), QString::fromLatin1(DemoTenant::password));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(10000));

        useWindow(world, false);
        // The pending result is kept while the test goes on, because the click on a row below is
        // what completes it.
        auto picked = Navigator::instance().toNamed(QStringLiteral("/select-shop"),
                                                    QVariant::fromValue(Json {{"shop", SessionWorld::home()->saleShop}, {"type", "sale"}}));
        PickerRow* oldMill = nullptr;
        // The inner parentheses make the assignment an expression, so the macro repeats the lookup
        // until the row exists and leaves the pointer set for the click.
        QTRY_VERIFY((oldMill = named<PickerRow>(QStringLiteral("Old Mill"))));
        QTest::mouseClick(oldMill, Qt::LeftButton);
        QVERIFY(waitFor(picked));
        // The pick has to show up twice, in the result handed back to the caller and in the shop
        // the session holds.
        QCOMPARE(picked.result().value<Json>()["shop"]["shopId"], 21);
        QCOMPARE(SessionWorld::home()->saleShop["shopId"], 21);
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));

        auto area = Navigator::instance().toNamed(QStringLiteral("/select-area"), QVariant::fromValue(Json {{"setAreaId", -1}}));
        PickerRow* riverside = nullptr;
        QTRY_VERIFY((riverside = named<PickerRow>(QStringLiteral("Riverside"))));
        QTest::mouseClick(riverside, Qt::LeftButton);
        QVERIFY(waitFor(area));
        // The request went in with -1 and comes back with the picked area's 2. The whole text is
        // compared, so an extra key would fail too.
        QCOMPARE(area.result().value<Json>().dump(), std::string(R"({"setAreaId":2})"));
    }
};

QTEST_MAIN(TestDemoSignIn)
#include "tst_demo_sign_in.moc"
