#pragma once

// Entering a number into a field the way a person does: typed key by key or pasted.

#include <QString>

class QLineEdit;
class QWidget;

namespace testsupport {

// Types `text` into `field` one key at a time. A character outside ASCII comes as text without a
// key code, as an input method sends an Arabic digit.
void typeKeys(QWidget* field, const QString& text);

// Pastes `text` from the clipboard with Ctrl+V (over the selection, if any).
void pasteKeys(QWidget* field, const QString& text);

// Replaces the whole text of `field` with `input`: selected and pasted over, or selected, erased
// with Backspace and typed.
void replaceNumber(QLineEdit* field, const QString& input, bool pasted);

// A number written with "." ("1.5") as a number field shows it in the display language ("1,5"
// in German, "1٫5" in Arabic): fields show the language's own decimal mark.
QString inDisplayMark(const QString& dotted);

}  // namespace testsupport
