/*
 * Feeds a field through the events its own input handling receives, not through its setters, so
 * typed and pasted numbers meet the same formatting a user's would.
 */
#include "support/NumberEntry.h"

#include "utils/input/InputFormatters.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

void typeKeys(QWidget* field, const QString& text)
{
    for (const QChar ch : text) {
        // The field must take the character from the event's text, since even an ASCII one carries
        // key code 0.
        QKeyEvent press(QEvent::KeyPress, ch.unicode() < 128 ? 0 : Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(field, &press);
    }
}

void pasteKeys(QWidget* field, const QString& text)
{
    // The clipboard still holds `text` afterwards.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

void replaceNumber(QLineEdit* field, const QString& input, bool pasted)
{
    field->selectAll();
    if (pasted) {
        pasteKeys(field, input);
        return;
    }
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, input);
}

QString inDisplayMark(const QString& dotted)
{
    QString shown = dotted;
    // Only the first character of `decimal` replaces each dot: with ",." "1.5" becomes "1,5".
    return shown.replace(QLatin1Char('.'), NumberInput::marks().decimal.left(1));
}

}  // namespace testsupport
