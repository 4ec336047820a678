/*
 * Decides edit by edit what a text field accepts. A formatter returns the new value to accept an
 * edit or the old value to undo it; the allow-list formatter filters the new text instead. The
 * string helpers at the end keep no state.
 */
#include "utils/InputFormatters.h"

using toolkit::TextEditingValue;

PrecisionLimitFormatter::PrecisionLimitFormatter(int decimalDigits, int lengthLimit, const QString& forbiddenPattern)
    : m_decimalDigits(decimalDigits), m_lengthLimit(lengthLimit), m_forbidden(toolkit::ecmaRegex(forbiddenPattern))
{
}

TextEditingValue PrecisionLimitFormatter::formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    const QString& t = newValue.text;
    // Two places of the limit are held back from the integer part, with or without decimals: a
    // limit of 10 allows 8 digits before the point.
    const int integerLimit = m_lengthLimit - 2;
    if (t == QLatin1String("."))
        return oldValue;
    if (t.isEmpty())
        return newValue;
    if (m_forbidden.match(t).hasMatch())
        return oldValue;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // With two decimals allowed, "12.34" has its point at index 2 and 5 - 2 - 1 = 2 digits
        // after it, so it passes; "12.345" has three and the old value stays.
        const bool ok = point <= integerLimit && t.count(QLatin1Char('.')) == 1 && t.size() - point - 1 <= m_decimalDigits;
        return ok ? newValue : oldValue;
    }
    const bool ok = !t.startsWith(QLatin1String("00")) && t.size() <= integerLimit;
    return ok ? newValue : oldValue;
}

CustomizedTextInputFormatter::CustomizedTextInputFormatter(const QString& allowPattern)
    : m_allow(toolkit::ecmaRegex(allowPattern))
{
}

TextEditingValue CustomizedTextInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue)
{
    // Filtering here would disturb a composition in progress; the text is filtered by the first
    // edit that arrives without one.
    if (newValue.hasComposing())
        return newValue;
    return toolkit::AllowFilter::apply(m_allow, newValue);
}

RegexFormatter::RegexFormatter(const QString& pattern) : m_pattern(toolkit::ecmaRegex(pattern)) {}

TextEditingValue RegexFormatter::formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue)
{
    // The default pattern needs one non-blank character, so without this case the last character
    // could not be deleted.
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
        // A surrogate pair is copied whole, so the zero-width space cannot split a character
        // outside the basic plane.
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
