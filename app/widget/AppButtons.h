#pragma once

#include "toolkit/FilledButton.h"
#include "toolkit/OutlinedButton.h"

// The application's two main button looks: filled brand blue with white text, and outlined
// with a brand-blue border and text, both at text size 16.
namespace AppButtons {

toolkit::FilledButton* filled(const QString& text, QWidget* parent = nullptr);
toolkit::OutlinedButton* outlined(const QString& text, QWidget* parent = nullptr);
// A text action of the blue title bar (Save, Confirm): white text at size 16.
QPushButton* titleAction(const QString& text, const QString& objectName);

}  // namespace AppButtons
