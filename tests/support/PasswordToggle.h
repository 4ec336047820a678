#pragma once

// The eye beside a password field, as a screen reader user meets it: a toggle named by what it
// does (not as its field), whole in the display language, ticked exactly while the password shows.

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testsupport {

// QTest data: columns "language" and "name", the name the eye reads with in that language.
inline void addPasswordToggleNameRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("en") << "en" << "Show password";
    QTest::newRow("de") << "de" << "Passwort anzeigen";
    QTest::newRow("ar") << "ar" << QStringLiteral("إظهار كلمة المرور");
}

// True when `eye` reads as a checkable toggle named `name`, ticked when `showing`, and `password`
// shows its text exactly when `showing`; warns what differs otherwise.
inline bool passwordToggleReads(QAbstractButton* eye, const QLineEdit* password, const QString& name, bool showing)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(eye);
    if (!node) {
        qWarning("the eye has no accessible node");
        return false;
    }
    const QString heard = node->text(QAccessible::Name);
    const QAccessible::State state = node->state();
    const QLineEdit::EchoMode echo = showing ? QLineEdit::Normal : QLineEdit::Password;
    if (heard != name || !state.checkable || bool(state.checked) != showing || password->echoMode() != echo) {
        qWarning("eye reads \"%s\", checkable %d, ticked %d; password echo mode %d", qPrintable(heard),
                 int(state.checkable), int(state.checked), int(password->echoMode()));
        return false;
    }
    return true;
}

}  // namespace testsupport
