// A window resized (or a language switched) while a dialog is open: the dialog's choices must
// still reach the page it was opened on, while a build of the page for the new layout is drawn
// under the dialog and takes over once the dialog has closed. Pages beneath the top one wait until
// they are uncovered.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/DemoOwnerFixture.h"
#include "widget/forms/ZorvTermsAgreementField.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

QRadioButton* rangeChoice(const QString& key)
{
    for (auto* r : Navigator::instance().host()->window()->findChildren<QRadioButton*>(QStringLiteral("rangeChoice")))
        if (r->property("rangeKey").toString() == key && r->isVisible())
            return r;
    return nullptr;
}

}  // namespace

class TestDialogsAcrossRebuilds : public QObject, private DemoOwnerFixture {
    Q_OBJECT
private:
    void signIn(SessionWorld& world)
    {
        useWindow(world, true);
        configureNavigator(world.pageHost);
        signInAsTheOwner();
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshService(); }

    // The period dialog of the sales and tip overviews: open it, cross from the wide to the
    // phone layout (and back), then take "This week": the choice loads the week, and the page is
    // then built for the window it is in.
    void periodChoiceAfterAResizeReachesTheLivePage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("path");
        QTest::newRow("sales") << QStringLiteral("/sale") << QStringLiteral("/m/zorvApp/sale/getZorvSell");
        QTest::newRow("tips") << QStringLiteral("/fee") << QStringLiteral("/m/zorvApp/fee/getZorvFee");
    }
    void periodChoiceAfterAResizeReachesTheLivePage()
    {
        QFETCH(QString, route);
        QFETCH(QString, path);
        SessionWorld world(server);
        signIn(world);
        Navigator::instance().offAllNamed(route);
        const std::string statistics = path.toStdString();
        QTRY_VERIFY_WITH_TIMEOUT(!server.requestsTo(statistics).empty(), testsupport::waitMs(10000));
        const size_t loads = server.requestsTo(statistics).size();

        auto* text = Navigator::instance().currentPage()->findChild<QPushButton*>(QStringLiteral("periodText"));
        QVERIFY(text);
        QTest::mouseClick(text, Qt::LeftButton);
        QTRY_VERIFY(rangeChoice(QStringLiteral("本周")));

        for (bool wide : {false, true, false}) {
            useWindow(world, wide);
            Navigator::instance().rebuildAll();
        }
        QVERIFY2(Navigator::instance().isPopupOpen(), "a rebuild closed the dialog under the user's pointer");
        QRadioButton* week = rangeChoice(QStringLiteral("本周"));
        QVERIFY(week);
        const int builds = Navigator::instance().rebuildCount();
        QTest::mouseClick(week, Qt::LeftButton);

        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(statistics).size(), loads + 1, testsupport::waitMs(10000));
        QCOMPARE(QString::fromStdString(server.requestsTo(statistics).back().json().value("groupDate", "")), QStringLiteral("DAY"));
        // The page built for the phone window while the dialog was open is the one now shown,
        // showing the week: no build more.
        auto* rebuilt = Navigator::instance().currentPage()->findChild<QPushButton*>(QStringLiteral("periodText"));
        QVERIFY(rebuilt && rebuilt != text);
        QVERIFY(rebuilt->isVisible());
        QTRY_VERIFY(rebuilt->text().contains(QLatin1Char('-')));
        QCOMPARE(Navigator::instance().rebuildCount(), builds);
    }

    // A resize builds only the page on screen; a page beneath is built when it comes back.
    void onlyThePageOnScreenIsBuiltAgain()
    {
        SessionWorld world(server);
        signIn(world);
        auto& nav = Navigator::instance();
        nav.offAllNamed(QStringLiteral("/setting"));
        nav.toNamed(QStringLiteral("/account"));
        QCOMPARE(nav.stack(), QStringList({"/setting", "/account"}));
        const int builds = nav.rebuildCount();
        useWindow(world, false);
        nav.rebuildAll();
        QCOMPARE(nav.rebuildCount(), builds + 1);
        nav.back();
        QCOMPARE(nav.rebuildCount(), builds + 2);
        QCOMPARE(nav.currentRoute(), QStringLiteral("/setting"));
        QVERIFY(nav.currentPage()->isVisible());
    }
};

QTEST_MAIN(TestDialogsAcrossRebuilds)
#include "tst_dialogs_across_rebuilds.moc"
