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
    // The filter reads the field's text as a number (see TextField::stored and shown).
    virtual bool readsNumber() const { return false; }
    // A "." the field shows is a mark it does not take (its decimal mark is another): what the
    // screen's code reads for it is never the point. Otherwise a kept "." shows as `keptPoint`.
    virtual bool pointIsAMark() const { return false; }
    // Why `shown`, as the field shows it, is not yet a value the screen may take although the
    // filter let it stand (it keeps a mark the user typed); empty when it is one. The field stays
    // marked and its save held while its text is so, however it got there.
    virtual QString heldBack(const QString& shown) const
    {
        Q_UNUSED(shown);
        return {};
    }
};

// What the screen's code reads for a "." that a number field keeps as a mark it does not take (a
// German field's thousands separator, a point in a whole-number field): never the point, so the
// text is no number in any language (TextField::stored and shown).
inline constexpr char16_t keptPoint = 0x2024;
// The same for a kept "," (an English field's thousands separator, a comma in a whole-number
// field).
inline constexpr char16_t keptComma = 0x201A;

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
