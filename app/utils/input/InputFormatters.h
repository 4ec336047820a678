#pragma once

#include "toolkit/TextInputFormatter.h"

// How every numeric field reads what is typed or pasted into it, as the display language writes
// numbers: its decimal mark is the decimal point ("." in English, "," in German; Arabic takes
// "٫" and "."; "٫" is the point in every language), the other mark is a thousands separator and
// is never read as the point ("1,234.5" in English would otherwise keep 1.23). Arabic-Indic and
// Extended Arabic-Indic digits are digits, and white space around the inserted text (a pasted
// line end) is dropped. The field shows ASCII digits and the language's own decimal mark ("1,5"
// in German, "1٫5" in Arabic, whichever accepted mark was typed); what the screen reads from it
// has "." (TextField).
namespace NumberInput {

// Why a text cannot stand in a numeric field.
enum class Refusal { None, NotANumber, WholeOnly, SecondPoint, TooManyDecimals, TooManyDigits, Negative, LeadingZeros, GroupingMark };

// The display language's marks: those read as the decimal point, and the thousands separators.
struct Marks {
    QString decimal;   // the first is the one the language writes (and the keypad's decimal key types)
    QString grouping;
};
Marks marks();

// `inserted` as the screen reads it: mapped to ASCII digits and ".", surrounding blanks dropped.
// The decimal marks become "." only when `decimals` is true; otherwise they stay and are refused.
QString normalised(const QString& inserted, bool decimals);

// The first thousands separator of the display language in `inserted`, or a null character.
QChar groupingMarkIn(const QString& inserted);

// Every character some language writes as a decimal mark or a thousands separator: a typed one
// that a field does not take stays in its text, so that the digits on either side never join.
QString markCharacters();

// The message shown at the field, translated.
QString message(Refusal refusal);

}  // namespace NumberInput

// Amounts and quantities: digits and one point, at most `decimalDigits` after it, and at most
// `lengthLimit` - 2 digits before it; "00…" and a lone point are refused. With no decimal digits
// the field takes whole numbers of up to `lengthLimit` digits. What is typed or pasted is read
// whole (see NumberInput):
// - a typed mark the field does not take here (a thousands separator, a second decimal mark, a
//   point or comma in a whole-number field) stays in the text as typed: the text is then no
//   number (heldBack() says why) until the user edits it into one, and no digits can join across
//   the mark, whatever happens between the keys;
// - a typed letter, blank or other character is dropped without a word;
// - an edit over a cap (decimals, digits, leading zeros) or a minus is refused, the field keeps
//   its text and refusal() says why; a paste that cannot be taken whole is refused whole so.
class PrecisionLimitFormatter : public toolkit::TextInputFormatter {
public:
    PrecisionLimitFormatter(int decimalDigits, int lengthLimit, const QString& forbiddenPattern = QStringLiteral("[^0-9.]"));
    // Whole numbers of at most `digits` digits, leading zeros allowed (a tier's sales quantity).
    static std::shared_ptr<PrecisionLimitFormatter> wholeNumber(int digits);

    // The whole text may not be longer than `length` characters (point included).
    void setMaxTextLength(int length) { m_maxTextLength = length; }

    toolkit::TextEditingValue formatEditUpdate(const toolkit::TextEditingValue& oldValue,
                                               const toolkit::TextEditingValue& newValue) override;
    QString refusal() const override { return NumberInput::message(m_refusal); }
    QString keypadDecimal() const override { return NumberInput::marks().decimal.left(1); }
    QString shownDecimalMark() const override { return m_mark; }
    bool readsNumber() const override { return true; }
    // A whole-number field shows a typed "." as its lookalike (toolkit::keptPoint), so that a
    // number the screen gives it with a point ("7.0") reads as given.
    bool pointIsAMark() const override { return !m_mark.isEmpty(); }
    QString heldBack(const QString& shown) const override;
    NumberInput::Refusal lastRefusal() const { return m_refusal; }

    // Why `text` (with "." as the point) cannot stand in the field, or Refusal::None.
    NumberInput::Refusal check(const QString& text) const;
    // How `shown` (as the field shows it) stands: a number (None), a text that keeps a mark the
    // field does not take (its reason, `kept` set), or a text the field refuses (its reason).
    NumberInput::Refusal classify(const QString& shown, bool& kept) const;

private:
    int m_decimalDigits;
    int m_lengthLimit;
    int m_integerDigits;
    int m_maxTextLength = 0;
    bool m_refuseLeadingZeros = true;
    QRegularExpression m_forbidden;
    // The display language's decimal mark when it is not "." and the field takes decimals: the
    // text the field shows has it in place of the point.
    QString m_mark;
    NumberInput::Refusal m_refusal = NumberInput::Refusal::None;

    QChar point() const;
    QString readInserted(const QString& inserted) const;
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
