#include "widget/LayoutDirectionText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

void alignToLayoutStart(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void alignToLayoutStart(QLineEdit* field)
{
    const bool rtl = field->layoutDirection() == Qt::RightToLeft;
    field->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

void alignToLayoutEnd(QLabel* label)
{
    const bool rtl = label->layoutDirection() == Qt::RightToLeft;
    label->setAlignment((rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter);
}

QString isolatedInLine(const QString& text)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft || text.isEmpty())
        return text;
    // First strong isolate: an Arabic name stays right to left, digits and Latin left to right.
    return QChar(0x2068) + text + QChar(0x2069);
}

QString dialCodesInLine(const QString& text)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return text;
    // A code reads left to right whatever the line around it: its run is a left-to-right
    // isolate, which also keeps the line's brackets and words where they were.
    static const QRegularExpression code(QStringLiteral("(\\+[0-9]+)"));
    QString out = text;
    out.replace(code, QChar(0x2066) + QStringLiteral("\\1") + QChar(0x2069));
    return out;
}

QString inReadingOrder(const QStringList& parts)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return parts.join(QString());
    // A right-to-left mark first: the line reads from the right even when every word in it is
    // isolated or Latin.
    QString line(QChar(0x200F));
    for (const QString& part : parts) {
        const bool words = std::any_of(part.begin(), part.end(), [](QChar c) { return c.isLetterOrNumber(); });
        line += words ? QChar(0x2068) + part + QChar(0x2069) : part;
    }
    return line;
}
