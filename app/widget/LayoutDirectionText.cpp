#include "widget/LayoutDirectionText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>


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

namespace {

bool startsLeftToRightRun(QChar c)
{
    const QChar::Direction d = c.direction();
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
}

// A run may end on a sign that belongs to its figure ("20%", "5€"), never on a blank or a bracket
// that stands between it and the next part.
bool endsLeftToRightRun(QChar c)
{
    return startsLeftToRightRun(c) || c.direction() == QChar::DirET;
}

bool isDirectionMark(char16_t u)
{
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}  // namespace

QString leftToRightRunsInLine(const QString& text)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return text;
    QString out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t u = text.at(i).unicode();
        // A part already isolated (a dialling code, a date) is kept as it is, marks and all.
        if (u >= 0x2066 && u <= 0x2068) {
            const qsizetype close = text.indexOf(QChar(0x2069), i);
            const qsizetype end = close < 0 ? text.size() : close + 1;
            out += text.mid(i, end - i);
            i = end;
            continue;
        }
        if (!startsLeftToRightRun(text.at(i))) {
            out += text.at(i);
            ++i;
            continue;
        }
        // The run goes on over the commas and blanks between its words and figures, up to the
        // last of them before a right-to-left letter or a mark.
        qsizetype last = i;
        for (qsizetype j = i + 1; j < text.size(); ++j) {
            const QChar c = text.at(j);
            const QChar::Direction d = c.direction();
            if (d == QChar::DirR || d == QChar::DirAL || isDirectionMark(c.unicode()))
                break;
            if (endsLeftToRightRun(c))
                last = j;
        }
        out += QChar(0x2066) + text.mid(i, last + 1 - i) + QChar(0x2069);
        i = last + 1;
    }
    return out;
}

QString inReadingOrder(const QStringList& parts)
{
    if (QApplication::layoutDirection() != Qt::RightToLeft)
        return parts.join(QString());
    // A right-to-left mark first: the line reads from the right even when every word in it is
    // Latin.
    return QChar(0x200F) + leftToRightRunsInLine(parts.join(QString()));
}
