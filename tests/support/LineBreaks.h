#pragma once

// Where a wrapped text breaks its lines, read from what is drawn, and whether a reader of its
// language sees each break as one: between words; inside a word too long for the line only with
// a hyphen (Latin, Cyrillic and Greek letters), never with one in a script that has none; an
// e-mail address before its "@" or a "."; Burmese and Khmer between syllables, no sign torn from
// its letter.

#include "support/ScreenCheck.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <map>

namespace testsupport {

enum class BreakRule {
    Hyphen,     // a word broken inside ends its line with "-"
    Syllables,  // no hyphen; Burmese, Khmer and Thai break between syllables
    Address,    // no hyphen; before "@" or "."
    Bracket,    // no hyphen; before "("
    Anywhere,   // no hyphen, nothing else asked (Han, kana, hangul)
};

// The lines `widget` itself draws, top to bottom, its runs joined by the line they stand on;
// runs whose ink is cut are added to `cut`.
inline QStringList linesDrawnBy(QWidget* widget, QStringList* cut = nullptr)
{
    std::map<int, QString> byLine;
    for (const DrawnText& run : drawnTexts(widget)) {
        if (run.widget != widget)
            continue;
        if (cut && inkCut(run))
            *cut << run.text;
        byLine[run.box.center().y()] += run.text;
    }
    QStringList lines;
    for (const auto& [y, text] : byLine)
        lines << text;
    return lines;
}

// What is wrong with a line ending before text[at], inside a word, marked with a hyphen or not.
inline QString lineBreakFault(BreakRule rule, const QString& text, int at, bool hyphen)
{
    const QChar next = text.at(at);
    const QChar before = text.at(at - 1);
    const QChar after = at + 1 < text.size() ? text.at(at + 1) : QChar();
    const QString where = QStringLiteral("\"%1|%2\"").arg(text.mid(std::max(0, at - 6), std::min(at, 6)), text.mid(at, 6));
    if (rule == BreakRule::Hyphen) {
        // A break after a word's own dash or before a bracket needs none.
        if (!before.isLetter() || !next.isLetter())
            return hyphen ? QStringLiteral("a hyphen at %1 between a letter and a sign").arg(where) : QString();
        return hyphen ? QString() : QStringLiteral("a word breaks at %1 without a hyphen").arg(where);
    }
    if (hyphen)
        return QStringLiteral("a hyphen at %1 where the script has none").arg(where);
    switch (rule) {
    case BreakRule::Address:
        return next == QLatin1Char('@') || next == QLatin1Char('.') ? QString() : QStringLiteral("the address breaks at %1").arg(where);
    case BreakRule::Bracket:
        return next == QLatin1Char('(') ? QString() : QStringLiteral("the name breaks at %1").arg(where);
    case BreakRule::Syllables: {
        // A syllable starts with a letter that carries no sign closing the syllable before it:
        // the Burmese asat (U+103A) and the stacking signs (U+1039, Khmer coeng U+17D2) join a
        // letter to the syllable before, and the Khmer bantoc, robat and their like
        // (U+17CB-U+17CE, U+17D1) close a syllable on the letter they sit on.
        if (next.isMark() || before.unicode() == 0x1039 || before.unicode() == 0x17D2)
            return QStringLiteral("a sign is torn from its letter at %1").arg(where);
        const ushort a = after.unicode();
        if (a == 0x103A || a == 0x1039 || a == 0x17D2 || (a >= 0x17CB && a <= 0x17CE) || a == 0x17D1)
            return QStringLiteral("a syllable is split at %1").arg(where);
        return QString();
    }
    default:
        return QString();
    }
}

// Faults of the lines `lines` drawn for `text`: a line that is not the text's next stretch (a
// hyphen added where a word breaks), a break the rule refuses. `inside` counts the breaks inside
// a word.
inline QStringList lineBreakFaults(BreakRule rule, const QString& text, const QStringList& lines, int* inside = nullptr)
{
    QStringList faults;
    int at = 0;
    int broken = 0;
    const auto blank = [](QChar c) { return c.isSpace(); };
    for (int i = 0; i < lines.size(); ++i) {
        while (at < text.size() && blank(text.at(at)))
            ++at;
        QString line = lines[i].trimmed();
        const bool last = i == lines.size() - 1;
        const bool hyphen = !last && line.endsWith(QLatin1Char('-')) && text.mid(at, line.size()) != line;
        if (hyphen)
            line.chop(1);
        if (text.mid(at, line.size()) != line) {
            faults << QStringLiteral("line %1 draws \"%2\" where the text goes on \"%3\"").arg(i).arg(lines[i], text.mid(at));
            return faults;
        }
        at += int(line.size());
        if (!last && at < text.size() && !blank(text.at(at)) && !blank(text.at(at - 1))) {
            ++broken;
            if (const QString fault = lineBreakFault(rule, text, at, hyphen); !fault.isEmpty())
                faults << fault;
        }
    }
    while (at < text.size() && blank(text.at(at)))
        ++at;
    if (at != text.size())
        faults << QStringLiteral("\"%1\" is not drawn").arg(text.mid(at));
    if (inside)
        *inside = broken;
    return faults;
}

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::BreakRule)
