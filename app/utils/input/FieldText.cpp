/*
 * Writes text into input fields from code and reduces whole numbers to their shortest form. Both
 * singleZero overloads take their result from singleZeroText and leave the field alone when it
 * returns nothing.
 */
#include "utils/input/FieldText.h"

#include "toolkit/TextEditingController.h"
#include "toolkit/TextField.h"

#include <QLineEdit>
#include <QRegularExpression>

void FieldText::setWithCaretAtEnd(QLineEdit* field, const QString& text)
{
    // A number loaded with "." goes in with the field's own mark, so its filters do not refuse
    // the point as the display language's thousands separator.
    const auto* filtered = qobject_cast<const toolkit::TextField*>(field);
    field->setText(filtered ? filtered->shown(text) : text);
    // Measured on the field's own text, whose length may differ from that of the argument.
    field->setCursorPosition(int(field->text().size()));
}

std::optional<QString> FieldText::singleZeroText(const QString& text)
{
    if (text.size() <= 1)
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    QString normalised;
    if (ok) {
        // The round trip through a number drops leading zeros and a plus sign: "+007" becomes "7".
        normalised = QString::number(n);
    } else {
        // Beyond 64 bits: strip the zeros by hand.
        QString digits = text;
        QString sign;
        if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
            sign = digits.left(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
            digits = digits.mid(1);
        }
        // Stops at the last digit, so a run of zeros never becomes empty.
        while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
            digits.remove(0, 1);
        normalised = digits == QLatin1String("0") ? digits : sign + digits;
    }
    if (normalised == QLatin1String("-0"))
        normalised = QStringLiteral("0");
    return normalised;
}

void FieldText::singleZero(const QString& text, QLineEdit* field)
{
    // "12" comes back as "12" and is still written, which moves the caret to the end.
    if (const auto normalised = singleZeroText(text))
        setWithCaretAtEnd(field, *normalised);
}

void FieldText::singleZero(const QString& text, toolkit::TextEditingController& controller)
{
    // Here an equal result is skipped, so "12" causes no write to the controller.
    if (const auto normalised = singleZeroText(text); normalised && *normalised != controller.text())
        controller.setText(*normalised);
}
