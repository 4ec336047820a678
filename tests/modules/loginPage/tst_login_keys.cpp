#include "LoginTestSupport.h"
#include "support/DisplayLanguage.h"
#include "support/FocusMarks.h"
#include "support/SignInFixture.h"
#include "toolkit/Translations.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using namespace testsupport;
using namespace logintest;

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
    // Return and Enter tick and untick "Remember password" as Space does, in either direction of
    // writing, and do not press the sign-in button beyond it.
    void rememberBoxTakesReturn_data() { addLanguageRowsOf({"en", "ar"}); }
    void rememberBoxTakesReturn()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        const QString emailLabel = tr_(QStringLiteral("电子邮件"));
        QVERIFY(showSignIn(true, emailLabel));
        QVERIFY(signInStartedUp());
        world->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&world->window));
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
