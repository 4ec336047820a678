#pragma once

#include <QString>

#include <optional>

class QLineEdit;
namespace toolkit {
class TextEditingController;
}

// Setting a text field's text from code.
class FieldText {
public:
    // Puts `text` in the field with the caret collapsed at its end.
    static void setWithCaretAtEnd(QLineEdit* field, const QString& text);

    // Normalises a whole-number quantity field: "007" -> "7", "-05" -> "-5", "00" -> "0";
    // a text of one character, or one that is not a whole number, is left as it is.
    static void singleZero(const QString& text, QLineEdit* field);
    // The same for a field's text as a controller holds it (the caret goes to the end).
    static void singleZero(const QString& text, toolkit::TextEditingController& controller);
    // The normalised text, or nothing when `text` stays as it is.
    static std::optional<QString> singleZeroText(const QString& text);
};
