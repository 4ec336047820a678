#include "toolkit/WrappedText.h"

#include "toolkit/TextInk.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRect>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace toolkit {

namespace wrapping {

// ICU's break rules: between words and syllables as each script allows, with dictionaries for the
// scripts written without blanks (Burmese, Khmer, Thai, Lao, Chinese, Japanese), where Qt's own
// rules break inside a syllable or tear a vowel sign from its letter.
icu::UnicodeString asIcu(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

struct Breaks {
    QList<int> line;     // where a line may end, in order, the text's end included
    QList<bool> hard;    // per entry of `line`: the line must end there (after a line feed)
    QList<int> cluster;  // where one character as a reader sees it ends and the next begins
};

Breaks breaksOf(const QString& text)
{
    static std::unique_ptr<icu::BreakIterator> lineIterator;
    static std::unique_ptr<icu::BreakIterator> clusterIterator;
    if (!lineIterator) {
        UErrorCode status = U_ZERO_ERROR;
        lineIterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            lineIterator.reset();
        status = U_ZERO_ERROR;
        clusterIterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            clusterIterator.reset();
    }
    // The iterators keep a reference to the text they were given: they are given an empty one
    // after use, never left holding `text`.
    static const icu::UnicodeString nothing;
    Breaks breaks;
    const icu::UnicodeString icuText = asIcu(text);
    if (lineIterator) {
        lineIterator->setText(icuText);
        for (int32_t at = lineIterator->next(); at != icu::BreakIterator::DONE; at = lineIterator->next()) {
            breaks.line << int(at);
            breaks.hard << (lineIterator->getRuleStatus() >= UBRK_LINE_HARD && at < text.size());
        }
        lineIterator->setText(nothing);
    }
    if (clusterIterator) {
        clusterIterator->setText(icuText);
        for (int32_t at = clusterIterator->next(); at != icu::BreakIterator::DONE; at = clusterIterator->next())
            breaks.cluster << int(at);
        clusterIterator->setText(nothing);
    }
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
    if (breaks.cluster.isEmpty()) {
        for (int i = 1; i <= text.size(); ++i)
            if (!(text.at(i - 1).isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate()))
                breaks.cluster << i;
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
