// A field with an error, as a screen reader finds it: described as an invalid entry by its
// message, the message itself an alert, both in the display language; typing clears them.

#include "LoginTestSupport.h"
#include "support/DisplayLanguage.h"
#include "support/SignInFixture.h"
#include "toolkit/Translations.h"
#include "widget/forms/ZorvFieldValidationMessage.h"
#include "widget/forms/ZorvFieldValidationShell.h"

#include <QAccessible>
#include <QLineEdit>
#include <QtTest>

using namespace testsupport;
using namespace logintest;

class TestAccessibleSignIn : public QObject, private SignInFixture {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startService()); }
    void init() { freshClient(); }
    void cleanup()
    {
        QVERIFY(dropClientWhenQuiet());
        QVERIFY(useDisplayLanguage(QStringLiteral("en")));
        qApp->setLayoutDirection(Qt::LeftToRight);
    }

    void fieldErrorIsDescribedAndAnnounced_data() { addLanguageRowsOf({"en", "ar"}); }
    void fieldErrorIsDescribedAndAnnounced()
    {
        QFETCH(QString, language);
        QVERIFY(useDisplayLanguage(language));
        QVERIFY(showSignIn(true, tr_(QStringLiteral("电子邮件"))));
        QLineEdit* email = field(tr_(QStringLiteral("电子邮件")));
        QVERIFY(signInStartedUp());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(email);
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("电子邮件")));
        QCOMPARE(node->text(QAccessible::Description), QString());

        ZorvFieldValidationShell* shell = nullptr;
        for (QWidget* up = email->parentWidget(); up && !shell; up = up->parentWidget())
            shell = qobject_cast<ZorvFieldValidationShell*>(up);
        QVERIFY(shell);
        auto* message = shell->findChild<ZorvFieldValidationMessage*>();
        QVERIFY(message);

        // Sign in with the form empty: the address is required.
        clock += 10'000;
        QTest::mouseClick(named<QAbstractButton>(QStringLiteral("signInButton")), Qt::LeftButton);
        QTRY_VERIFY(!message->shownText().isEmpty());
        QCOMPARE(node->text(QAccessible::Name), tr_(QStringLiteral("电子邮件")));
        QCOMPARE(node->text(QAccessible::Description), tr_(QStringLiteral("输入有误")) + QStringLiteral(": ") + message->shownText());
        QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(message);
        QCOMPARE(alert->role(), QAccessible::AlertMessage);
        QCOMPARE(alert->text(QAccessible::Name), message->shownText());

        QTest::keyClicks(email, QStringLiteral("a"));
        QTRY_VERIFY(message->shownText().isEmpty());
        QCOMPARE(node->text(QAccessible::Description), QString());
        QVERIFY(server.requestsTo("/m/zorvApp/login/login").empty());
    }
};

QTEST_MAIN(TestAccessibleSignIn)
#include "tst_accessible_sign_in.moc"
