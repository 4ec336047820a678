#include "utils/input/InputFormatters.h"

#include "toolkit/Translations.h"

#include <algorithm>

using toolkit::TextEditingValue;

namespace NumberInput {

namespace {

constexpr char16_t arabicDecimalSeparator = 0x066B;
constexpr char16_t arabicThousandsSeparator = 0x066C;

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x0660 && u <= 0x0669)  // Arabic-Indic
        return u - 0x0660;
    if (u >= 0x06F0 && u <= 0x06F9)  // Extended Arabic-Indic (Persian, Urdu)
        return u - 0x06F0;
    return -1;
}

}  // namespace

Marks marks()
{
    const QLocale locale = toolkit::Translations::instance().locale();
    const QString written = locale.decimalPoint();
    Marks m;
    m.decimal = written;
    // Of "," and ".", the one the language does not write as its decimal mark is its thousands
    // separator. A language whose decimal mark is neither (Arabic "٫") also takes ".", which its
    // users type from a Latin keyboard, and groups with ",".
    if (written == QLatin1String("."))
        m.grouping = QStringLiteral(",");
    else if (written == QLatin1String(","))
        m.grouping = QStringLiteral(".");
    else {
        m.decimal += u'.';
        m.grouping = QStringLiteral(",");
    }
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && !group.at(0).isSpace() && !m.decimal.contains(group) && !m.grouping.contains(group))
        m.grouping += group;
    if (!m.grouping.contains(QChar(arabicThousandsSeparator)))
        m.grouping += QChar(arabicThousandsSeparator);
    // "٫" is a decimal mark in every language that writes it and a separator in none, so it is
    // read as the point whatever the display language (a number copied from an Arabic text).
    if (!m.decimal.contains(QChar(arabicDecimalSeparator)))
        m.decimal += QChar(arabicDecimalSeparator);
    return m;
}

QString normalised(const QString& inserted, bool decimals)
{
    const QString decimalMarks = decimals ? marks().decimal : QString();
    const QString trimmed = inserted.trimmed();
    QString out;
    out.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        const int digit = digitValue(c);
        if (digit >= 0)
            out += QChar(u'0' + digit);
        else if (decimalMarks.contains(c))
            out += u'.';
        else
            out += c;
    }
    return out;
}

QChar groupingMarkIn(const QString& inserted)
{
    const QString grouping = marks().grouping;
    for (const QChar c : inserted) {
        if (grouping.contains(c))
            return c;
    }
    return {};
}

QString markCharacters()
{
    const Marks m = marks();
    // With the lookalikes a number field keeps a typed "." or "," as (see TextField::stored), which
    // the field shows where that character would be a point.
    return QStringLiteral(".,") + QChar(arabicDecimalSeparator) + QChar(arabicThousandsSeparator) + m.decimal + m.grouping
           + QChar(toolkit::keptPoint) + QChar(toolkit::keptComma);
}

QString message(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NotANumber:
        return tr_(QStringLiteral("只能输入数字和一个小数点"));
    case Refusal::WholeOnly:
        return tr_(QStringLiteral("只能输入整数"));
    case Refusal::SecondPoint:
        return tr_(QStringLiteral("只能有一个小数点"));
    case Refusal::TooManyDecimals:
        return tr_(QStringLiteral("最多两位小数"));
    case Refusal::TooManyDigits:
        return tr_(QStringLiteral("数字位数过多"));
    case Refusal::Negative:
        return tr_(QStringLiteral("不能输入负数"));
    case Refusal::LeadingZeros:
        return tr_(QStringLiteral("数字不能以00开头"));
    case Refusal::GroupingMark:
        // Each language's text names its own decimal mark, with a number written with it: the
        // fix, never "leave the mark out", which turns a meant 2.5 into 25.
        return tr_(QStringLiteral("小数点请用“.”：2.5"));
    }
    return {};
}

}  // namespace NumberInput

using NumberInput::Refusal;

PrecisionLimitFormatter::PrecisionLimitFormatter(int decimalDigits, int lengthLimit, const QString& forbiddenPattern)
    : m_decimalDigits(decimalDigits)
    , m_lengthLimit(lengthLimit)
    , m_integerDigits(decimalDigits > 0 ? lengthLimit - 2 : lengthLimit)
    , m_forbidden(toolkit::ecmaRegex(forbiddenPattern))
{
    if (decimalDigits > 0) {
        const QString mark = NumberInput::marks().decimal.left(1);
        if (mark != QLatin1String("."))
            m_mark = mark;
    }
}

std::shared_ptr<PrecisionLimitFormatter> PrecisionLimitFormatter::wholeNumber(int digits)
{
    auto f = std::make_shared<PrecisionLimitFormatter>(0, digits, QStringLiteral("[^0-9]"));
    f->m_refuseLeadingZeros = false;
    return f;
}

Refusal PrecisionLimitFormatter::check(const QString& t) const
{
    if (t.isEmpty())
        return Refusal::None;
    if (t.contains(u'-'))
        return t.lastIndexOf(u'-') == 0 ? Refusal::Negative : Refusal::NotANumber;
    for (const QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return m_decimalDigits == 0 && (c == u',' || c == QChar(0x066B)) ? Refusal::WholeOnly : Refusal::NotANumber;
    }
    if (t == QLatin1String("."))
        return Refusal::NotANumber;
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0 && m_decimalDigits == 0)
        return Refusal::WholeOnly;
    if (point >= 0 && t.count(u'.') > 1)
        return Refusal::SecondPoint;
    if (point >= 0 && t.size() - point - 1 > m_decimalDigits)
        return Refusal::TooManyDecimals;
    if ((point >= 0 ? point : t.size()) > m_integerDigits)
        return Refusal::TooManyDigits;
    if (m_maxTextLength > 0 && t.size() > m_maxTextLength)
        return Refusal::TooManyDigits;
    if (point < 0 && m_refuseLeadingZeros && t.startsWith(QLatin1String("00")))
        return Refusal::LeadingZeros;
    if (m_forbidden.match(t).hasMatch())
        return Refusal::NotANumber;
    return Refusal::None;
}

QChar PrecisionLimitFormatter::point() const
{
    if (m_decimalDigits == 0)
        return {};
    return m_mark.isEmpty() ? QChar(u'.') : m_mark.at(0);
}

Refusal PrecisionLimitFormatter::classify(const QString& shown, bool& kept) const
{
    kept = false;
    const QString markChars = NumberInput::markCharacters();
    const QChar p = point();
    int points = 0;
    int digits = 0;
    bool other = false;
    bool grouping = false;
    for (const QChar c : shown) {
        if (c.unicode() >= u'0' && c.unicode() <= u'9')
            ++digits;
        else if (!p.isNull() && c == p)
            ++points;
        else if (markChars.contains(c))
            grouping = true;
        else
            other = true;
    }
    if (!other && !grouping && points == 1 && digits == 0) {
        // A point typed first stays for the digits after it: ".5" is a half, never 5.
        kept = true;
        return Refusal::NotANumber;
    }
    if (!other && (grouping || points > 1)) {
        // However the text got its marks, it holds no more digits than the field's number may.
        if (digits > m_integerDigits + m_decimalDigits || (m_maxTextLength > 0 && shown.size() > m_maxTextLength))
            return Refusal::TooManyDigits;
        kept = true;
        if (m_decimalDigits == 0)
            return Refusal::WholeOnly;
        return grouping ? Refusal::GroupingMark : Refusal::SecondPoint;
    }
    QString stored = shown;
    if (!m_mark.isEmpty())
        stored.replace(m_mark, QStringLiteral("."));
    return check(stored);
}

QString PrecisionLimitFormatter::heldBack(const QString& shown) const
{
    bool kept = false;
    const Refusal why = classify(shown, kept);
    return kept ? NumberInput::message(why) : QString();
}

// The inserted stretch as the field shows it: ASCII digits, the language's decimal marks as the
// one the field shows (where it takes decimals), surrounding blanks dropped.
QString PrecisionLimitFormatter::readInserted(const QString& inserted) const
{
    const QChar p = point();
    QString read = NumberInput::normalised(inserted, false);
    if (p.isNull())
        return read;
    const QString decimalMarks = NumberInput::marks().decimal;
    for (QChar& c : read) {
        if (decimalMarks.contains(c))
            c = p;
    }
    return read;
}

TextEditingValue PrecisionLimitFormatter::formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    m_refusal = Refusal::None;
    const QString& before = oldValue.text;
    const QString& after = newValue.text;
    if (after == before)
        return newValue;  // the caret moved
    // The edit replaced the stretch between an unchanged start and an unchanged end: that stretch
    // is what was typed or pasted, and it is read as a whole.
    qsizetype head = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    // What stood outside the caret or selection is all that stays: "1.000,5" pasted over a
    // selected "1.5" is inserted whole, not as "000," between a kept "1." and "5".
    const qsizetype selectionStart = std::clamp<qsizetype>(std::min(oldValue.selectionBase, oldValue.selectionExtent), 0, before.size());
    const qsizetype selectionEnd = std::clamp<qsizetype>(std::max(oldValue.selectionBase, oldValue.selectionExtent), 0, before.size());
    head = std::min(head, selectionStart);
    tail = std::min(tail, before.size() - selectionEnd);
    const QString inserted = after.mid(head, after.size() - head - tail);
    QString read = readInserted(inserted);
    const bool typed = inserted.size() == 1;
    // A point typed into a whole-number field is kept as its lookalike: a "." there is a point
    // the screen gave ("7.0"), never one the user typed.
    if (typed && m_decimalDigits == 0 && read == QLatin1String("."))
        read = QChar(toolkit::keptPoint);
    if (!inserted.isEmpty() && read.isEmpty())
        return oldValue;  // a blank, before, inside or after the number: dropped without a word
    if (typed) {
        const QChar c = read.at(0);
        if (c == u'-') {
            m_refusal = Refusal::Negative;
            return oldValue;
        }
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        if (!digit && c != point() && !NumberInput::markCharacters().contains(c))
            return oldValue;  // a letter or another sign: dropped without a word
    } else if (!inserted.isEmpty()) {
        // A paste is taken whole or refused whole: a thousands separator in it is never read.
        if (!NumberInput::groupingMarkIn(inserted).isNull()) {
            m_refusal = m_decimalDigits == 0 ? Refusal::WholeOnly : Refusal::GroupingMark;
            return oldValue;
        }
    }
    const QString text = after.left(head) + read + after.right(tail);
    bool kept = false;
    const Refusal why = classify(text, kept);
    if (kept && !typed && !inserted.isEmpty()) {
        // A paste that brings a mark of its own is refused whole; one beside a mark typed before
        // goes in, and the text stays no number.
        bool keptBefore = false;
        classify(before, keptBefore);
        if (!keptBefore) {
            m_refusal = why;
            return oldValue;
        }
    }
    if (why != Refusal::None && !kept) {
        m_refusal = why;
        return oldValue;
    }
    m_refusal = why;
    if (read == inserted)
        return newValue;
    TextEditingValue taken;
    taken.text = text;
    taken.selectionBase = taken.selectionExtent = int(head + read.size());
    return taken;
}

CustomizedTextInputFormatter::CustomizedTextInputFormatter(const QString& allowPattern)
    : m_allow(toolkit::ecmaRegex(allowPattern))
{
}

TextEditingValue CustomizedTextInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue)
{
    if (newValue.hasComposing())
        return newValue;
    return toolkit::AllowFilter::apply(m_allow, newValue);
}

RegexFormatter::RegexFormatter(const QString& pattern) : m_pattern(toolkit::ecmaRegex(pattern)) {}

TextEditingValue RegexFormatter::formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    if (newValue.text.isEmpty())
        return TextEditingValue {};
    return m_pattern.match(newValue.text).hasMatch() ? newValue : oldValue;
}

namespace TextProcessing {
QString breakingWord(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            out += text.at(++i);
        out += QChar(0x200B);
    }
    return out;
}
}  // namespace TextProcessing

namespace StringRegExp {
QString removeLeadingZeros(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    return text.mid(i);
}
}  // namespace StringRegExp
