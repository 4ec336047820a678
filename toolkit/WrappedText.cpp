#include "toolkit/WrappedText.h"

#include "toolkit/TextInk.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>

#include <QTextBoundaryFinder>

#include <algorithm>

namespace toolkit {

namespace wrapping {

struct Breaks {
    QList<int> line;     // where a line may end, in order, the text's end included
    QList<bool> hard;    // per entry of `line`: the line must end there (after a line feed)
    QList<int> cluster;  // where one character as a reader sees it ends and the next begins
};

bool syllableStart(const QString& text, int at);

// Burmese (with the letters of Mon, Shan and its other languages) and Khmer are written without
// blanks between words. Qt's rules break Burmese between almost any two characters, inside a
// syllable too, and a run of Khmer nowhere at all; between two of their characters the syllables
// decide instead.
bool syllabicScript(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 0x1000 && u <= 0x109F) || (u >= 0xAA60 && u <= 0xAA7F) || (u >= 0xA9E0 && u <= 0xA9FF) || (u >= 0x1780 && u <= 0x17FF)
        || (u >= 0x19E0 && u <= 0x19FF);
}

// Whether a Burmese or Khmer line may end before text[at]: where a syllable starts, on a consonant,
// an independent vowel or a symbol (never a vowel sign or medial, which are marks) that no stacking
// sign before it nor killer after it binds to the syllable before. A number stays whole.
bool syllableBreak(const QString& text, int at)
{
    const QChar c = text.at(at);
    if (!c.isLetterOrNumber() && c.category() != QChar::Symbol_Other)
        return false;
    if (c.isDigit() && text.at(at - 1).isDigit())
        return false;
    return syllableStart(text, at);
}

Breaks breaksOf(const QString& text)
{
    Breaks breaks;
    // Qt's opportunities, and which of them a line feed makes a must.
    QList<char> qtBreak(text.size() + 1, 0);
    QTextBoundaryFinder lineFinder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = lineFinder.toNextBoundary(); at > 0; at = lineFinder.toNextBoundary())
        qtBreak[at] = lineFinder.boundaryReasons().testFlag(QTextBoundaryFinder::MandatoryBreak) && at < text.size() ? 2 : 1;
    for (int at = 1; at < text.size(); ++at) {
        const QChar before = text.at(at - 1);
        const QChar next = text.at(at);
        bool allowed = qtBreak[at] != 0;
        // Beside their punctuation ("၊", "။", "។", "៕") Qt's rules stand: a line may end after
        // it and never starts with it.
        if (syllabicScript(before) && syllabicScript(next) && !before.isPunct() && !next.isPunct())
            allowed = syllableBreak(text, at);
        if (allowed) {
            breaks.line << at;
            breaks.hard << (qtBreak[at] == 2);
        }
    }
    QTextBoundaryFinder clusterFinder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = clusterFinder.toNextBoundary(); at > 0; at = clusterFinder.toNextBoundary())
        breaks.cluster << int(at);
    // An e-mail address is one word: it breaks only before its "@" or a ".", never after a "-"
    // of its own, which a reader would take for a hyphen.
    for (qsizetype at = text.indexOf(QLatin1Char('@')); at >= 0; at = text.indexOf(QLatin1Char('@'), at + 1)) {
        qsizetype from = at;
        while (from > 0 && !text.at(from - 1).isSpace())
            --from;
        qsizetype to = at;
        while (to < text.size() && !text.at(to).isSpace())
            ++to;
        for (int i = int(breaks.line.size()) - 1; i >= 0; --i)
            if (breaks.line[i] > from && breaks.line[i] < to) {
                breaks.line.removeAt(i);
                breaks.hard.removeAt(i);
            }
    }
    if (breaks.line.isEmpty() || breaks.line.back() != text.size()) {
        breaks.line << int(text.size());
        breaks.hard << false;
    }
    return breaks;
}

// Letters of the scripts whose languages mark a word broken at a line's end with a hyphen.
bool hyphenatingLetter(QChar c)
{
    if (!c.isLetter())
        return false;
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Cyrillic:
    case QChar::Script_Greek:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
        return true;
    default:
        return false;
    }
}

// Where an address or a code may be broken without a hyphen: before "@", "." and an opening
// bracket or "+", after "/", "-" and "_". "Великобритания(+44)" breaks before its bracket.
bool partBoundary(const QString& text, int at)
{
    const QChar next = text.at(at);
    const QChar before = text.at(at - 1);
    if (next == QLatin1Char('@') || next == QLatin1Char('.') || next == QLatin1Char('(') || next == QLatin1Char('[')
        || next == QLatin1Char('{') || next == QLatin1Char('+'))
        return before != QLatin1Char('(') && before != QLatin1Char('[') && before != QLatin1Char('{');
    return before == QLatin1Char('/') || before == QLatin1Char('-') || before == QLatin1Char('_');
}

// Whether a syllable may start at text[at]: not on a sign, nor (Burmese, Khmer) on a letter that
// a following asat, bantoc or stacking sign joins to the syllable before, nor after a stacking
// sign. Other scripts start one anywhere their clusters do.
bool syllableStart(const QString& text, int at)
{
    // Unicode's clusters let a line start on some vowel signs (Burmese "ာ"): a syllable never does.
    if (text.at(at).isMark())
        return false;
    const ushort before = text.at(at - 1).unicode();
    if (before == 0x1039 || before == 0x17D2)
        return false;
    if (at + 1 >= text.size())
        return true;
    const ushort after = text.at(at + 1).unicode();
    return !(after == 0x103A || after == 0x1039 || after == 0x17D2 || (after >= 0x17CB && after <= 0x17CE) || after == 0x17D1);
}

class LineFiller {
public:
    LineFiller(const QString& text, const QFont& font, int width) : m_text(text), m_metrics(font), m_width(std::max(1, width)) {}

    // The lines, and where each starts in the text.
    std::pair<QStringList, QList<int>> lines()
    {
        const Breaks breaks = breaksOf(m_text);
        QStringList out;
        QList<int> starts;
        int start = 0;
        // Leading blanks take no room of the first line.
        while (start < m_text.size() && m_text.at(start).isSpace())
            ++start;
        int next = 0;  // the first entry of breaks.line after `start`
        while (start < m_text.size()) {
            while (next < breaks.line.size() && breaks.line[next] <= start)
                ++next;
            starts << start;
            // The farthest break whose line fits, never past a line feed.
            int end = -1;
            for (int i = next; i < breaks.line.size(); ++i) {
                if (!fits(shownBetween(start, breaks.line[i])))
                    break;
                end = breaks.line[i];
                if (breaks.hard[i])
                    break;
            }
            if (end < 0) {
                // The word at the line's start is wider than the line by itself.
                const int wordEnd = next < breaks.line.size() ? breaks.line[next] : int(m_text.size());
                out << breakInside(start, wordEnd, breaks.cluster, &end);
            } else {
                out << shownBetween(start, end);
            }
            start = end;
        }
        return {out, starts};
    }

private:
    QString shownBetween(int from, int to) const { return m_text.mid(from, to - from).trimmed(); }
    bool fits(const QString& line) const { return m_metrics.horizontalAdvance(line) <= m_width; }

    // The line that holds as much as fits of the word at [from, wordEnd); `end` is set to where
    // the next line starts. An address breaks before "@" or "."; a word of letters that hyphenate
    // ends the line with "-"; any other (Burmese, Thai, Han, digits) between two syllables or,
    // where no syllable fits, two characters.
    QString breakInside(int from, int wordEnd, const QList<int>& clusters, int* end)
    {
        const QString word = m_text.mid(from, wordEnd - from);
        const bool address = word.contains(QLatin1Char('@'));
        int partEnd = -1;
        for (int at = from + 1; at < wordEnd; ++at) {
            const bool boundary = address ? m_text.at(at) == QLatin1Char('@') || m_text.at(at) == QLatin1Char('.') : partBoundary(m_text, at);
            if (boundary && fits(shownBetween(from, at)))
                partEnd = at;
        }
        if (partEnd > from) {
            *end = partEnd;
            return shownBetween(from, partEnd);
        }
        const QString hyphen = QStringLiteral("-");
        int hyphenEnd = -1;
        int syllableEnd = -1;
        int plainEnd = -1;
        for (int at : clusters) {
            if (at <= from)
                continue;
            if (at >= wordEnd)
                break;
            const QString head = m_text.mid(from, at - from);
            if (!address && hyphenatingLetter(m_text.at(at - 1)) && hyphenatingLetter(m_text.at(at)) && fits(head + hyphen)
                && lettersAround(at, -1) >= 2 && lettersAround(at, 1) >= 2)
                hyphenEnd = at;
            if (!fits(head))
                break;
            plainEnd = at;
            if (syllableStart(m_text, at))
                syllableEnd = at;
        }
        if (hyphenEnd > from && !address && hyphenatingLetter(m_text.at(hyphenEnd))) {
            *end = hyphenEnd;
            return m_text.mid(from, hyphenEnd - from) + hyphen;
        }
        if (syllableEnd > from)
            plainEnd = syllableEnd;
        // A line narrower than one character still shows that character.
        if (plainEnd <= from) {
            plainEnd = wordEnd;
            for (int at : clusters)
                if (at > from) {
                    plainEnd = std::min(at, wordEnd);
                    break;
                }
        }
        *end = plainEnd;
        return m_text.mid(from, plainEnd - from);
    }

    // How many letters of the word stand on one side of `at`, counted up to 2.
    int lettersAround(int at, int step) const
    {
        int count = 0;
        for (int i = step < 0 ? at - 1 : at; i >= 0 && i < m_text.size() && count < 2 && hyphenatingLetter(m_text.at(i)); i += step)
            ++count;
        return count;
    }

    const QString& m_text;
    QFontMetricsF m_metrics;
    int m_width;
};

}  // namespace wrapping

namespace {

std::pair<QStringList, QList<int>> wrappedLinesAndStarts(const QString& text, const QFont& font, int width)
{
    if (text.isEmpty())
        return {};
    // A label asks again on every layout pass.
    static QHash<QString, std::pair<QStringList, QList<int>>> known;
    const QString key = font.key() + QChar(0x1f) + QString::number(width) + QChar(0x1f) + text;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const auto lines = wrapping::LineFiller(text, font, width).lines();
    if (known.size() > 2000)
        known.clear();
    known.insert(key, lines);
    return lines;
}

}  // namespace

QStringList wrappedLines(const QString& text, const QFont& font, int width)
{
    return wrappedLinesAndStarts(text, font, width).first;
}

QList<int> wrappedLineStarts(const QString& text, const QFont& font, int width)
{
    return wrappedLinesAndStarts(text, font, width).second;
}

int wrappedHeight(const QString& text, const QFont& font, int width)
{
    const QStringList lines = wrappedLines(text, font, width);
    const int plain = int(std::max<qsizetype>(1, lines.size())) * QFontMetrics(font).lineSpacing();
    if (lines.isEmpty())
        return plain;
    // Text drawn in a fallback font (Han, Burmese) may need more room than the label's own font gives a line.
    const int drawn = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text).height();
    return std::max({plain, drawn, centredTextHeight(font, lines.join(QLatin1Char('\n')))});
}

}  // namespace toolkit
