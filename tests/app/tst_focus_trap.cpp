// The keyboard stays where the user is, through the application's own routes and the demo
// service: after sign-in, on a new page and back on the old one, inside the side menu while it
// is open, and back on the control that opened it when it closes.
#include "DemoTenant.h"
#include "VelmoraRootApp.h"
#include "modules/loginPage/LoginTestSupport.h"
#include "support/ScreenWorld.h"
#include "toolkit/IconButton.h"
#include "toolkit/PageFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

using namespace testsupport;
using namespace logintest;
using toolkit::Navigator;

namespace {

const char* kSalesFigures = "/m/zorvApp/sale/getZorvSell";

// The control with the keyboard focus, when it is a control of the page on screen the keyboard
// reaches with Tab (never the page itself or nothing).
QWidget* focusedPageControl()
{
    QWidget* page = Navigator::instance().currentPage();
    QWidget* focused = QApplication::focusWidget();
    if (!page || !focused || !page->isAncestorOf(focused) || !(focused->focusPolicy() & Qt::TabFocus))
        return nullptr;
    return focused;
}

// Presses a key where the keyboard sends it: the focused control, else the window.
void pressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, key, modifiers);
}

}  // namespace

class TestFocusTrap : public QObject {
    Q_OBJECT
private:
    FakeBackOffice server;
    qint64 clock = QDateTime::currentMSecsSinceEpoch();

    void signIn(SessionWorld& world)
    {
        useWindow(world, true);
        configureNavigator(world.pageHost);
        world.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world.window));
        Navigator::instance().offAllNamed(QStringLiteral("/login"));
        QTRY_VERIFY(field("Email"));
        QVERIFY(focusedPageControl());  // the sign-in page comes up with the keyboard on a control
        signInThroughTheForm(DemoTenant::loginName, DemoTenant::password);
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), QStringLiteral("/sale"), testsupport::waitMs(30000));
    }

    static toolkit::PageFrame* frame()
    {
        return Navigator::instance().currentPage()->findChild<toolkit::PageFrame*>();
    }
    static QWidget* drawer() { return Navigator::instance().host()->findChild<QWidget*>(QStringLiteral("navigationDrawer")); }

    // Opens the side menu from its button with the keyboard.
    void openMenuWithKeys(SessionWorld& world)
    {
        QWidget* menuButton = frame()->leadingButton();
        QVERIFY(menuButton && menuButton->isVisible());
        menuButton->setFocus(Qt::TabFocusReason);
        pressKey(world.window, Qt::Key_Space);
        QTRY_VERIFY(Navigator::instance().isPopupOpen() && drawer());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.start() > 0);
        setUpClient(&clock);
        DoubleTapGuard::clockMs() = [this] { return clock += 1000; };  // every tap a second after the one before
    }
    void init()
    {
        server.clearScripts();
        server.clearRequests();
        DemoTenant::install(server);
    }

    // Signed in, the landing page has the keyboard on one of its controls: Space on it acts.
    void landingPageHasTheKeyboard()
    {
        SessionWorld world(server);
        signIn(world);
        QTRY_VERIFY(focusedPageControl());
        QWidget* focused = focusedPageControl();
        QVERIFY(!focused->accessibleName().isEmpty() || !focused->property("text").toString().isEmpty());
    }

    // While the side menu is open, Tab goes round its entries only, and Return opens the entry
    // it is on: nothing under the dimmed layer moves or acts.
    void sideMenuHoldsTheKeyboard()
    {
        SessionWorld world(server);
        signIn(world);
        QTRY_VERIFY(!server.requestsTo(kSalesFigures).empty());  // the landing page has its figures
        QVERIFY(waitForRequestsToEnd());
        openMenuWithKeys(world);
        QWidget* menu = drawer();
        const QList<QWidget*> entries = menu->findChildren<QWidget*>(QStringLiteral("menuEntry"));
        QVERIFY(entries.size() > 2);
        QTRY_VERIFY(menu->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(QApplication::focusWidget(), entries.first());
        for (int i = 0; i < 3 * entries.size(); ++i) {
            pressKey(world.window, Qt::Key_Tab);
            QVERIFY2(menu->isAncestorOf(QApplication::focusWidget()), qPrintable(QString::number(i)));
        }
        QCOMPARE(QApplication::focusWidget(), entries.first());  // three full rounds
        pressKey(world.window, Qt::Key_Backtab);  // round to the last entry: the settings
        QCOMPARE(QApplication::focusWidget(), entries.last());
        server.clearRequests();
        pressKey(world.window, Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/setting"}));
        QVERIFY(!Navigator::instance().isPopupOpen());
        QTRY_VERIFY(focusedPageControl());
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(server.requestsTo(kSalesFigures).empty());  // no period of the page under it changed
    }

    // Closed with Esc, the side menu gives the keyboard back to its button, where Space opens it
    // again.
    void closedMenuGivesTheKeyboardBack()
    {
        SessionWorld world(server);
        signIn(world);
        openMenuWithKeys(world);
        QWidget* menuButton = frame()->leadingButton();
        pressKey(world.window, Qt::Key_Escape);
        QTRY_VERIFY(!Navigator::instance().isPopupOpen());
        QCOMPARE(QApplication::focusWidget(), menuButton);
        pressKey(world.window, Qt::Key_Space);
        QTRY_VERIFY(Navigator::instance().isPopupOpen());
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/sale"));
    }

    // A page opened with the keyboard has it on its first control; back on the page before, the
    // keyboard is on the control that opened the other page, and Return opens it again.
    void pushAndBackKeepTheKeyboard()
    {
        SessionWorld world(server);
        signIn(world);
        Navigator::instance().offAllNamed(QStringLiteral("/setting"));
        QTRY_VERIFY(focusedPageControl());
        QWidget* account = named(T("账号"));
        QVERIFY(account);
        for (int i = 0; i < 20 && QApplication::focusWidget() != account; ++i)
            pressKey(world.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), account);
        pressKey(world.window, Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/setting", "/account"}));
        QTRY_VERIFY(focusedPageControl());
        QWidget* firstOnAccount = focusedPageControl();
        QVERIFY(firstOnAccount != account);

        pressKey(world.window, Qt::Key_Escape);
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/setting"}));
        QCOMPARE(QApplication::focusWidget(), account);
        pressKey(world.window, Qt::Key_Return);
        QTRY_COMPARE(Navigator::instance().stack(), QStringList({"/setting", "/account"}));
    }
};

QTEST_MAIN(TestFocusTrap)
#include "tst_focus_trap.moc"
#include "utils/input/DoubleTapGuard.h"
