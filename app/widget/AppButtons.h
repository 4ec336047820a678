#pragma once

#include "toolkit/FilledButton.h"
#include "toolkit/OutlinedButton.h"

#include <functional>

// The application's button looks: filled brand blue with white text, outlined with a brand-blue
// border and text, both at text size 16, and the text action of a title bar.
namespace AppButtons {

toolkit::FilledButton* filled(const QString& text, QWidget* parent = nullptr);
toolkit::OutlinedButton* outlined(const QString& text, QWidget* parent = nullptr);

// A text action of the blue title bar (Save, Confirm, Add): text in the bar's light colour at
// size 16, half transparent while disabled; hover, press and keyboard focus show in the same
// light colour, so every state stays readable on the bar. Every action of a title bar, the
// screens' own bars included, is built here.
QPushButton* titleAction(const QString& text, const QString& objectName, QWidget* parent = nullptr);
// The same, running `onTap` on a click that the application's double-tap guard lets through.
QPushButton* guardedTitleAction(const QString& text, const QString& objectName, std::function<void()> onTap,
                                QWidget* parent = nullptr);

}  // namespace AppButtons
