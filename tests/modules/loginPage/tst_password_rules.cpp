/*
 * Checks the registration password rules with two data-driven tests. The first gives each password
 * to both the validator and the tip logic, so the error message and the tip index are checked
 * against the same input. The second pastes text into a field carrying the input formatter, then
 * checks what remains, where the cursor stands and which toast appears. Both share one window and
 * overlay, set up once before the first case.
 */
#include "constant/Messages.h"
#include "services/session/HomeController.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "toolkit/TextField.h"
#include "toolkit/Translations.h"
#include "widget/forms/PasswordPolicyTipLogic.h"
#include "widget/forms/RegisterPasswordInputFormatter.h"
#include "widget/forms/RegisterPasswordValidator.h"

#include <QtTest>

namespace {

const QString lengthMessage = QStringLiteral("Password length must be 8-128 characters");
const QString characterMessage = QStringLiteral("The password contains disallowed characters, please check before entering");

// Each of these characters takes two UTF-16 units, so nonBmp(4) has a QString size of 8 but only 4
// code points.
QString nonBmp(int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QString::fromUcs4(U"\U0001F600", 1);
    return s;
}

}  // namespace

class TestPasswordRules : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Messages::install();
        // The expected messages are English text, so the locale is fixed instead of following the
        // machine's.
        toolkit::Translations::instance().setLocale(QLocale(QLocale::English));
        window.resize(400, 600);
        overlay = new toolkit::LoadingOverlay(&window);
        window.show();
    }

    void validateForRegister_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");  // "" = accepted
        QTest::addColumn<int>("tip");
        // An empty password has a message but keeps tip 0, the index that accepted passwords also
        // get.
        QTest::newRow("empty") << QString() << "Please enter a password" << 0;
        QTest::newRow("7 ASCII") << "Abc123!" << lengthMessage << 1;
        QTest::newRow("8 ASCII") << "Abc123!x" << "" << 0;
        QTest::newRow("128 ASCII") << QString(128, QLatin1Char('a')) << "" << 0;
        QTest::newRow("129 ASCII") << QString(129, QLatin1Char('a')) << lengthMessage << 1;
        QTest::newRow("blank inside") << "Abc 123!" << characterMessage << 2;
        // Breaks both rules at once; the length message and tip 1 must win.
        QTest::newRow("short with blank: length first") << "Ab 1" << lengthMessage << 1;
        QTest::newRow("8 Chinese") << QStringLiteral("密码密码密码密码") << characterMessage << 2;
        QTest::newRow("4 non-BMP = 4 code points") << nonBmp(4) << lengthMessage << 1;
        QTest::newRow("8 non-BMP") << nonBmp(8) << characterMessage << 2;
        // The lone surrogate is the eighth character, so the length passes and only the character
        // rule can reject it.
        QTest::newRow("unpaired high surrogate") << QStringLiteral("Abc123!") + QChar(0xD83D) << characterMessage << 2;
        QTest::newRow("tilde and bang edges") << "!~!~!~!~" << "" << 0;
    }
    void validateForRegister()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, tip);
        // An accepted password yields no value, which becomes an empty string and so matches "".
        QCOMPARE(RegisterPasswordValidator::validateForRegister(password).value_or(QString()), message);
        QCOMPARE(PasswordPolicyTipLogic::tipIndexFor(password), tip);
    }

    void formatter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("toast");
        // Seven characters are too few for the validator, yet the formatter lets them through
        // without a toast.
        QTest::newRow("plain") << "Abc123!" << "Abc123!" << "";
        QTest::newRow("blank dropped") << "ab cd" << "abcd" << characterMessage;
        QTest::newRow("Chinese dropped") << QStringLiteral("ab中文cd") << "abcd" << characterMessage;
        QTest::newRow("emoji dropped whole") << QStringLiteral("ab") + nonBmp(1) << "ab" << characterMessage;
        QTest::newRow("cut at 128") << QString(130, QLatin1Char('x')) << QString(128, QLatin1Char('x')) << lengthMessage;
    }
    void formatter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, toast);
        // The overlay outlives each row, so a toast left by the previous one would be read as this
        // row's.
        overlay->dismiss();
        toolkit::TextField field(&window);
        field.addFormatter(std::make_shared<RegisterPasswordInputFormatter>());
        field.show();
        field.setFocus();
        QApplication::clipboard()->setText(typed);
        field.paste();
        QCOMPARE(field.text(), kept);
        QCOMPARE(field.cursorPosition(), int(kept.size()));
        QCOMPARE(overlay->isShowingToast() ? overlay->text() : QString(), toast);
    }

private:
    QWidget window;
    toolkit::LoadingOverlay* overlay = nullptr;
};

QTEST_MAIN(TestPasswordRules)
#include "tst_password_rules.moc"
