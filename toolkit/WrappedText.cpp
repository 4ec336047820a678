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

struct Breaks {
    QList<int> line;     // where a line may end, in order, the text's end included
    QList<bool> hard;    // per entry of `line`: the line must end there (after a line feed)
    QList<int> inner;    // where a line may end inside a word too long for its line (between two ideographs)
    QList<int> cluster;  // where one character as a reader sees it ends and the next begins, never before a mark
};

enum class Boundaries { Line, Word, Cluster };

// ICU's iterator of one kind, made once per thread: making one loads its rules (and, for words,
// the dictionaries of the languages written without blanks).
icu::BreakIterator* iterator(Boundaries kind)
{
    thread_local std::unique_ptr<icu::BreakIterator> made[3];
    auto& it = made[int(kind)];
    if (!it) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale& root = icu::Locale::getRoot();
        switch (kind) {
        case Boundaries::Line:
            it.reset(icu::BreakIterator::createLineInstance(root, status));
            break;
        case Boundaries::Word:
            it.reset(icu::BreakIterator::createWordInstance(root, status));
            break;
        case Boundaries::Cluster:
            it.reset(icu::BreakIterator::createCharacterInstance(root, status));
            break;
        }
        if (U_FAILURE(status))
            it.reset();
    }
    return it.get();
}

// The boundaries of `kind` in `text` after its start, its end included, each with the status of
// the rule that made it.
QList<std::pair<int, int>> boundaries(const QString& text, Boundaries kind)
{
    QList<std::pair<int, int>> found;
    icu::BreakIterator* it = iterator(kind);
    if (!it) {
        found.append({int(text.size()), 0});
        return found;
    }
    // A view of the text, not a copy: it lives until the iterator has been walked.
    const icu::UnicodeString view(false, reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    it->setText(view);
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next())
        found.append({int(at), int(it->getRuleStatus())});
    // The iterator must not keep pointing into a text that goes away.
    it->setText(icu::UnicodeString());
    return found;
}

// Whether a character belongs to a word (a letter, a digit or a mark on one).
bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

Breaks breaksOf(const QString& text)
{
    Breaks breaks;
    // The line rules let a line end between any two ideographs, kana or hangul syllables, also
    // inside a word ("星期|五", "金曜|日"): between two characters of words, a line ends only
    // where a word does too. The dictionaries of the languages written without blanks (Chinese,
    // Japanese, Thai, Burmese, Khmer) tell where their words end.
    QList<bool> wordEdge(text.size() + 1, false);
    for (const auto& [at, status] : boundaries(text, Boundaries::Word))
        wordEdge[at] = true;
    // A figure keeps the word it counts, as "12月" does ("12" | "月" reads as two words).
    for (const auto& [at, status] : boundaries(text, Boundaries::Line)) {
        const bool hard = status >= UBRK_LINE_HARD && status < UBRK_LINE_HARD_LIMIT && at < text.size();
        if (!hard && at > 0 && at < text.size() && wordCharacter(text.at(at - 1)) && wordCharacter(text.at(at))
            && (!wordEdge[at] || (text.at(at - 1).isDigit() && text.at(at).isLetter()))) {
            breaks.inner << at;
            continue;
        }
        breaks.line << at;
        breaks.hard << hard;
    }
    // Unicode's clusters end before some spacing vowel signs (Burmese "ာ", "း"): a line that
    // started on one would show it on a dotted circle.
    for (const auto& [at, status] : boundaries(text, Boundaries::Cluster))
        if (at >= text.size() || !text.at(at).isMark())
            breaks.cluster << at;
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
                out << breakInside(start, wordEnd, breaks, &end);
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
    // ends the line with "-"; any other where the line rules let it (between two ideographs), or,
    // where none fits, between two characters.
    QString breakInside(int from, int wordEnd, const Breaks& breaks, int* end)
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
        int plainEnd = -1;
        for (int at : breaks.cluster) {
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
        }
        if (hyphenEnd > from && !address && hyphenatingLetter(m_text.at(hyphenEnd))) {
            *end = hyphenEnd;
            return m_text.mid(from, hyphenEnd - from) + hyphen;
        }
        // Where the line rules allow it inside the word, rather than anywhere.
        int innerEnd = -1;
        for (int at : breaks.inner)
            if (at > from && at < wordEnd && fits(m_text.mid(from, at - from)))
                innerEnd = at;
        if (innerEnd > from)
            plainEnd = innerEnd;
        // A line narrower than one character still shows that character.
        if (plainEnd <= from) {
            plainEnd = wordEnd;
            for (int at : breaks.cluster)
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
