#pragma once

#include <QRegularExpression>
#include <QString>

#include <memory>
#include <vector>

namespace toolkit {

// A text field's value: its text, selection and input-method composing range (-1: none).
struct TextEditingValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;
    int composingStart = -1;
    int composingEnd = -1;

    bool hasComposing() const { return composingStart >= 0 && composingEnd >= composingStart; }
    bool operator==(const TextEditingValue&) const = default;
};

// An input filter: gets the field's old and new value and returns the value the field takes.
// Returning the old value refuses the edit.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) = 0;
    // Why the last call refused the edit, for the user to read at the field; empty when it did
    // not refuse, or refuses silently.
    virtual QString refusal() const { return {}; }
    // The user starts over (left the field, or pressed Backspace or Delete): what the last edits
    // set up for the next one no longer holds.
    virtual void restart() {}
    // What the keypad's decimal key types in the field (a number's decimal mark in the display
    // language, whatever the keyboard layout sends); empty: what the key sends.
    virtual QString keypadDecimal() const { return {}; }
    // The decimal mark a field holding a number shows it with: the display language's, as the
    // user types it. What the screen's code reads from the field and puts into it keeps "."
    // whatever is shown (see TextField). Empty: the field shows its text as it is stored.
    virtual QString shownDecimalMark() const { return {}; }
};

using FormatterList = std::vector<std::shared_ptr<TextInputFormatter>>;

// Patterns written for the ECMAScript dialect: \s and \S also cover Unicode blanks such as
// U+00A0 and U+3000, which PCRE only does with Unicode properties switched on.
QRegularExpression ecmaRegex(const QString& pattern);

// Keeps only the stretches of the new text that `pattern` matches, joined in order; the
// selection moves onto what remains. Nothing matching empties the field.
class AllowFilter : public TextInputFormatter {
public:
    explicit AllowFilter(const QString& pattern) : m_pattern(ecmaRegex(pattern)) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) override;
    static TextEditingValue apply(const QRegularExpression& pattern, const TextEditingValue& value);

private:
    QRegularExpression m_pattern;
};

// Runs the chain in order.
TextEditingValue applyFormatters(const FormatterList& formatters, const TextEditingValue& oldValue, TextEditingValue newValue);

}  // namespace toolkit
