#pragma once

#include <QPushButton>

// The application's two main button looks: filled brand blue with white text, and outlined
// with a brand-blue border and text.
namespace AppButtons {

QPushButton* filled(const QString& text, QWidget* parent = nullptr);
QPushButton* outlined(const QString& text, QWidget* parent = nullptr);

}  // namespace AppButtons
