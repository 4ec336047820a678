#pragma once

#include "toolkit/FilledButton.h"
#include "toolkit/OutlinedButton.h"

// The application's two main button looks: filled brand blue with white text, and outlined
// with a brand-blue border and text, both at text size 16.
namespace AppButtons {

toolkit::FilledButton* filled(const QString& text, QWidget* parent = nullptr);
toolkit::OutlinedButton* outlined(const QString& text, QWidget* parent = nullptr);

}  // namespace AppButtons
