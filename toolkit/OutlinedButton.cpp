/*
 * Builds a FilledButton in its Outlined style, adding no behaviour.
 */
#include "toolkit/OutlinedButton.h"

namespace toolkit {

OutlinedButton::OutlinedButton(const QString& text, QWidget* parent) : FilledButton(Style::Outlined, text, parent) {}

}  // namespace toolkit
