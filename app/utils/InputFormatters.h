#pragma once

#include "toolkit/TextInputFormatter.h"

// Amounts: digits and one point, at most `decimalDigits` after it, and at most
// `lengthLimit` - 2 digits before it; "00…" and a lone point are refused.
class PrecisionLimitFormatter : public toolkit::TextInputFormatter {
public:
    PrecisionLimitFormatter(int decimalDigits, int lengthLimit, const QString& forbiddenPattern = QStringLiteral("[^0-9.]"));
    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                               const toolkit::TextEditingValue& newValue) override;

private:
    int m_decimalDigits;
    int m_lengthLimit;
    QRegularExpression m_forbidden;
};

// An allow-list filter that leaves an input method's composition alone.
class CustomizedTextInputFormatter : public toolkit::TextInputFormatter {
public:
    explicit CustomizedTextInputFormatter(const QString& allowPattern);
    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                               const toolkit::TextEditingValue& newValue) override;

private:
    QRegularExpression m_allow;
};

// Refuses a text that starts with a blank (every use gives "^(\S){1}").
class RegexFormatter : public toolkit::TextInputFormatter {
public:
    explicit RegexFormatter(const QString& pattern = QStringLiteral("^(\\S){1}"));
    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                               const toolkit::TextEditingValue& newValue) override;

private:
    QRegularExpression m_pattern;
};

namespace TextProcessing {
// A zero-width space after every code point, so that long names wrap anywhere.
QString breakingWord(const QString& text);
}

namespace StringRegExp {
// "00123" -> "123", "000" -> "", "0.5" -> ".5".
QString removeLeadingZeros(const QString& text);
}
