#pragma once

// Where a wrapped text breaks its lines, read from what is drawn, and whether a reader of its
// language sees each break as one: between words; inside a word too long for the line only with
// a hyphen (Latin, Cyrillic and Greek letters), never with one in a script that has none; an
// e-mail address before its "@" or a "."; Burmese and Khmer between syllables, no sign torn from
// its letter.

#include "support/ScreenCheck.h"

#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

// What a break inside a word must keep besides the hyphen of a Latin, Cyrillic or Greek word.
enum class BreakRule {
    Hyphen,     // nothing more (the alphabetic languages)
    Syllables,  // Burmese, Khmer and Thai break between syllables
    Address,    // before "@" or ".", never with a hyphen
    Bracket,    // before "("
    Anywhere,   // nothing more (Han, kana, hangul)
    Words,      // only where one of the words the caller names ends, in any script
};

// The lines `widget` itself draws, top to bottom: runs drawn in fonts of their own (a Latin word
// in a Burmese line) join the line whose box holds their middle. Runs whose ink is cut are added
// to `cut`.
inline QStringList linesDrawnBy(QWidget* widget, QStringList* cut = nullptr)
{
    std::vector<std::pair<QRect, QString>> lines;
    for (const DrawnText& run : drawnTexts(widget)) {
        if (run.widget != widget)
            continue;
        if (cut && inkCut(run))
            *cut << run.text;
        const int middle = run.box.center().y();
        auto line = std::find_if(lines.begin(), lines.end(), [middle](const auto& l) { return l.first.top() <= middle && middle <= l.first.bottom(); });
        if (line == lines.end())
            lines.push_back({run.box, run.text});
        else
            line->second += run.text;
    }
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
    QStringList texts;
    for (const auto& line : lines)
        texts << line.second;
    return texts;
}

// What is wrong with a line ending before text[at], inside a word, marked with a hyphen or not.
inline QString lineBreakFault(BreakRule rule, const QString& text, int at, bool hyphen)
{
    const QChar next = text.at(at);
    const QChar before = text.at(at - 1);
    const QChar after = at + 1 < text.size() ? text.at(at + 1) : QChar();
    const QString where = QStringLiteral("\"%1|%2\"").arg(text.mid(std::max(0, at - 6), std::min(at, 6)), text.mid(at, 6));
    // Latin, Cyrillic and Greek words carry a hyphen where they break, in any language's text;
    // no other break does.
    const auto hyphenating = [](QChar c) {
        return c.isLetter() && (c.script() == QChar::Script_Latin || c.script() == QChar::Script_Cyrillic || c.script() == QChar::Script_Greek);
    };
    if (rule != BreakRule::Address && hyphenating(before) && hyphenating(next))
        return hyphen ? QString() : QStringLiteral("a word breaks at %1 without a hyphen").arg(where);
    if (hyphen)
        return QStringLiteral("a hyphen at %1 where no word of letters breaks").arg(where);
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
// hyphen added where a word breaks; blanks, which no run records, aside), a break the rule
// refuses. `inside` counts the breaks between two characters that no blank parts. With the rule
// Words, a line may end between two such characters only at one of `wordEdges` (places in `text`
// where one word ends and the next begins, as "星期五" begins after "18日").
inline QStringList lineBreakFaults(BreakRule rule, const QString& text, const QStringList& lines, int* inside = nullptr,
                                   const QList<int>& wordEdges = {})
{
    QStringList faults;
    // Where `drawn` (blanks left out) ends when it is read from text[at] on; -1 if it differs.
    const auto readFrom = [&text](int at, const QString& drawn) {
        for (int k = 0; k < drawn.size();) {
            if (at >= text.size())
                return -1;
            if (text.at(at).isSpace()) {
                ++at;
                continue;
            }
            if (text.at(at) != drawn.at(k))
                return -1;
            ++at;
            ++k;
        }
        return at;
    };
    int at = 0;
    int broken = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const bool last = i == lines.size() - 1;
        QString drawn = lines[i];
        drawn.remove(QRegularExpression(QStringLiteral("\\s")));
        int end = readFrom(at, drawn);
        bool hyphen = false;
        if (end < 0 && !last && drawn.endsWith(QLatin1Char('-'))) {
            end = readFrom(at, drawn.chopped(1));
            hyphen = end >= 0;
        }
        if (end < 0) {
            faults << QStringLiteral("line %1 draws \"%2\" where the text goes on \"%3\"").arg(i).arg(lines[i], text.mid(at));
            return faults;
        }
        at = end;
        if (!last && at > 0 && at < text.size() && !text.at(at).isSpace() && !text.at(at - 1).isSpace()) {
            ++broken;
            if (rule == BreakRule::Words) {
                if (hyphen || !wordEdges.contains(at))
                    faults << QStringLiteral("a word is split at \"%1|%2\"").arg(text.left(at), text.mid(at));
            } else if (const QString fault = lineBreakFault(rule, text, at, hyphen); !fault.isEmpty()) {
                faults << fault;
            }
        }
    }
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at != text.size())
        faults << QStringLiteral("\"%1\" is not drawn").arg(text.mid(at));
    if (inside)
        *inside = broken;
    return faults;
}

// How a reader of `language` expects its words broken at a line's end; none: not checked (a
// right-to-left line's runs are drawn in the order they are read).
inline std::optional<BreakRule> breakRuleOf(const QString& language)
{
    if (language == QLatin1String("my") || language == QLatin1String("km") || language == QLatin1String("th"))
        return BreakRule::Syllables;
    if (language.startsWith(QLatin1String("zh")) || language == QLatin1String("ja") || language == QLatin1String("ko"))
        return BreakRule::Anywhere;
    if (language == QLatin1String("ar"))
        return std::nullopt;
    return BreakRule::Hyphen;
}

}  // namespace testsupport

Q_DECLARE_METATYPE(testsupport::BreakRule)
