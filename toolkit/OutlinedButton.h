#pragma once

#include "toolkit/FilledButton.h"

namespace toolkit {

// A secondary button: a brand-blue border and label on a clear box (Cancel beside a filled
// Confirm). Behaves like FilledButton.
class OutlinedButton : public FilledButton {
    Q_OBJECT
public:
    explicit OutlinedButton(const QString& text = QString(), QWidget* parent = nullptr);
};

}  // namespace toolkit
