#include "LoginTestSupport.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/ScreenCheck.h"
#include "support/Screenshots.h"
#include "support/SignInFixture.h"
#include "VelmoraRootApp.h"
#include "toolkit/FocusChain.h"
#include "toolkit/Translations.h"
#include "widget/VelmoraLanguageSelector.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

using namespace testsupport;
using namespace logintest;

// The sign-in route inside the application's own root, shown as a window of its own: a resize of
// that window reaches the pages the way the window system's does, through the root.
struct SignInRootWindow {
    VelmoraRootApp root;

    explicit SignInRootWindow(SessionWorld& world)
    {
        world.window.hide();
        root.resize(1000, 620);
        root.show();
        root.activateWindow();
        auto& nav = toolkit::Navigator::instance();
        nav.resetForTests();
        nav.setHost(root.pageHost());
        installRoutes();
        nav.offAllNamed(QStringLiteral("/login"));
    }
    ~SignInRootWindow()
    {
        toolkit::Navigator::instance().resetForTests();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SignInRootWindow(const SignInRootWindow&) = delete;
    SignInRootWindow& operator=(const SignInRootWindow&) = delete;
};

// The sign-in page by keyboard: every Tab stop is a control that shows, in the wide and the
// compact layout, and each one that is not a text field (which shows its caret) draws a mark
// at 3:1 against what lay under it when Tab reaches it.
class TestLoginKeys : public QObject, private SignInFixture {
    Q_OBJECT
private:
    static QString describe(QWidget* w)
    {
        return QStringLiteral("%1 \"%2\" %3").arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName(), w->objectName());
    }

    // The sign-in page in `language`, wide or compact, started up, its window with the keyboard.
    bool openActiveSignIn(const QString& language, bool wide)
    {
        if (!useDisplayLanguage(language) || !showSignIn(wide, tr_(QStringLiteral("电子邮件"))) || !signInStartedUp())
            return false;
        world->window.activateWindow();
        return QTest::qWaitForWindowActive(&world->window);
    }

    // What a person sees of the address field's caption once the page has come to rest: it
    // stands above the line the address is typed on, and no ink of it, nor of any other text of
    // the page, is cut by the field, the page or the view around them.
    void captionShowsRaisedAndWhole(QLineEdit* email, const QString& caption)
    {
        QVERIFY(waitForStillness(world->window));
        QWidget* page = toolkit::Navigator::instance().currentPage();
        QWidget* decorated = email->parentWidget();
        const QRect line(email->mapTo(page, QPoint(0, 0)), email->size());
        bool raised = false;
        for (const DrawnText& run : drawnTexts(page)) {
            if (run.widget != decorated || run.text != caption)
                continue;
            raised = run.ink.bottom() <= line.top();
            const QRect shown = (run.visible & run.ink).boundingRect();
            QVERIFY2(!inkCut(run), qPrintable(QStringLiteral("caption drawn %1 high from %2, shown %3 high from %4")
                                                   .arg(run.ink.height()).arg(run.ink.top()).arg(shown.height()).arg(shown.top())));
        }
        QVERIFY2(raised, "the caption is not drawn above the address line");
        const QStringList cut = lookAt(&world->window, page, LookOptions {}).filter(QRegularExpression(QStringLiteral("^cut: ")));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshClient(); }
    void cleanup()
    {
        QVERIFY(dropClientWhenQuiet());
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void everyStopShowsAndIsMarked_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("wide") << true;
        QTest::newRow("compact") << false;
    }
    void everyStopShowsAndIsMarked()
    {
        QFETCH(bool, wide);
        QVERIFY(showSignIn(wide));
        QVERIFY(signInStartedUp());
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));

        QLineEdit* email = field("Email");
        email->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops;
        for (int i = 0; i < 40; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            if (!stops.isEmpty() && w == stops.first())
                break;
            QVERIFY2(w->isVisible() && !w->size().isEmpty(), qPrintable(QStringLiteral("unseen stop ") + describe(w)));
            QVERIFY2(world->window.rect().intersects(placeInWindow(w)), qPrintable(QStringLiteral("stop out of sight ") + describe(w)));
            stops << w;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        QVERIFY(stops.size() >= 5);  // fields, their eye button, the box, the buttons and links

        for (int i = 1; i < stops.size(); ++i) {
            QWidget* w = stops[i];
            if (qobject_cast<QLineEdit*>(w))
                continue;
            stops[i - 1]->setFocus(Qt::TabFocusReason);
            const QImage plain = shownPixels(w);
            QTest::keyClick(stops[i - 1], Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w);
            const FocusMark mark = focusMark(plain, shownPixels(w));
            QVERIFY2(mark.pixels >= std::min(w->width(), w->height()),
                     qPrintable(QStringLiteral("no mark on %1 (%2 pixels)").arg(describe(w)).arg(mark.pixels)));
            QVERIFY2(mark.contrast >= 3, qPrintable(QStringLiteral("%1: %2 on %3").arg(describe(w), mark.ring.name(), mark.around.name())));
        }
    }
    // On a phone the page comes up with the keyboard on the address field, the page itself no
    // stop: its caption rises above the line, whole in every language (a tall script such as
    // Burmese stands higher over its line than Latin), and again when Tab has gone round every
    // control of the page and come back to it.
    void phoneStartsOnTheAddressWithItsCaptionWhole_data() { addEveryLanguageRow(); }
    void phoneStartsOnTheAddressWithItsCaptionWhole()
    {
        QFETCH(QString, language);
        QVERIFY(openActiveSignIn(language, false));
        const QString caption = tr_(QStringLiteral("电子邮件"));
        QLineEdit* email = field(caption);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(email));
        captionShowsRaisedAndWhole(email, caption);
        if (QTest::currentTestFailed())
            return;

        int stops = 0;
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget());
        } while (QApplication::focusWidget() != email && ++stops < 40);
        QVERIFY2(stops > 4 && stops < 40, qPrintable(QString::number(stops)));
        captionShowsRaisedAndWhole(email, caption);
    }
    // The window turned from the wide sign-in window into a phone's, with the keyboard on a control
    // of the wide page: it stays on that control's like in the compact page, or, for the language
    // button that page has not, on the page's first control, the address field; always a control a
    // reader names and finds focused, never the page around it (nor the compact page's own stop
    // that scrolls it). The window system resizes the window; the design
    // size may have been told the new size first (then the root has nothing to build again and the
    // page switches its layout alone).
    void windowResizeKeepsTheKeyboardOnAControl_data()
    {
        QTest::addColumn<QString>("start");       // name of the control with the keyboard; empty: the language button
        QTest::addColumn<QString>("landing");     // name of the control it lands on
        QTest::addColumn<bool>("designFirst");    // the design size knows the new size before the window has it
        QTest::newRow("language button") << QString() << "Email" << false;
        QTest::newRow("password") << "Password" << "Password" << false;
        QTest::newRow("remember box") << "rememberPassword" << "rememberPassword" << false;
        QTest::newRow("language button, design size first") << QString() << "Email" << true;
        QTest::newRow("password, design size first") << "Password" << "Password" << true;
        QTest::newRow("remember box, design size first") << "rememberPassword" << "rememberPassword" << true;
    }
    void windowResizeKeepsTheKeyboardOnAControl()
    {
        QFETCH(QString, start);
        QFETCH(QString, landing);
        QFETCH(bool, designFirst);
        SignInRootWindow shown(*world);
        QVERIFY(QTest::qWaitForWindowActive(&shown.root));
        QTRY_VERIFY(field(QStringLiteral("Email")));
        QVERIFY(signInStartedUp());
        QWidget* page = toolkit::Navigator::instance().currentPage();
        QWidget* control = start.isEmpty() ? page->findChild<VelmoraLanguageSelector*>() : named<QWidget>(start);
        QVERIFY(control && control->isVisible());
        QTest::keyClick(field(QStringLiteral("Email")), Qt::Key_Tab);  // the keyboard is in use
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);

        const auto languageButtonShows = [] {
            QWidget* now = toolkit::Navigator::instance().currentPage();
            auto* selector = now ? now->findChild<VelmoraLanguageSelector*>() : nullptr;
            return selector && selector->isVisible();
        };
        if (designFirst)
            VelmoraRootApp::applyDesignSize(QSizeF(430, 800));
        shown.root.resize(430, 800);
        QTRY_VERIFY(!languageButtonShows());  // the compact page is up
        const auto landed = [&] {
            QWidget* now = toolkit::Navigator::instance().currentPage();
            QWidget* focused = QApplication::focusWidget();
            if (!now || !focused || !now->isAncestorOf(focused) || !toolkit::takesTabFocus(focused, now))
                return false;
            return focused->accessibleName() == landing || focused->objectName() == landing;
        };
        QTRY_VERIFY2(landed(), qPrintable(QApplication::focusWidget() ? describe(QApplication::focusWidget()) : QStringLiteral("nothing")));
        QWidget* focused = QApplication::focusWidget();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
        QVERIFY(node);
        QVERIFY2(!node->text(QAccessible::Name).isEmpty(), qPrintable(describe(focused)));
        QVERIFY(node->state().focused);
    }

    // Return and Enter tick and untick "Remember password" as Space does, in either direction of
    // writing, and do not press the sign-in button beyond it.
    void rememberBoxTakesReturn_data() { addLanguageRowsOf({"en", "ar"}); }
    void rememberBoxTakesReturn()
    {
        QFETCH(QString, language);
        QVERIFY(openActiveSignIn(language, true));
        const QString emailLabel = tr_(QStringLiteral("电子邮件"));
        server.clearRequests();
        field(emailLabel)->setFocus(Qt::TabFocusReason);
        QVERIFY(tabUntil(&world->window, [](QWidget* w) { return w->objectName() == QLatin1String("rememberPassword"); }));
        auto* box = qobject_cast<QCheckBox*>(QApplication::focusWidget());
        QVERIFY(box);
        QCOMPARE(box->accessibleName(), tr_(QStringLiteral("记住密码")));
        auto* login = toolkit::Registry::instance().find<LoginController>();
        QVERIFY(login);
        const bool before = box->isChecked();
        QCOMPARE(login->isRemember(), before);

        QTest::keyClick(box, Qt::Key_Return);
        QTRY_COMPARE(box->isChecked(), !before);
        QCOMPARE(login->isRemember(), !before);
        QCOMPARE(bool(QAccessible::queryAccessibleInterface(box)->state().checked), !before);
        QTRY_VERIFY(!box->isDown());
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(box->isChecked(), before);
        QCOMPARE(login->isRemember(), before);
        QTRY_VERIFY(!box->isDown());
        QTest::keyClick(box, Qt::Key_Space);
        QTRY_COMPARE(box->isChecked(), !before);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        QVERIFY(waitForRequestsToEnd());
        QVERIFY(server.requests().empty());
    }
};

QTEST_MAIN(TestLoginKeys)
#include "tst_login_keys.moc"
