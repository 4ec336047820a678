/*
 * Selects the text style of the filled button, nothing more.
 */
#include "toolkit/TextButton.h"

namespace toolkit {

TextButton::TextButton(const QString& text, QWidget* parent) : FilledButton(Style::Text, text, parent) {}

}  // namespace toolkit
