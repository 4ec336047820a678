#pragma once

#include "toolkit/FilledButton.h"

namespace toolkit {

// A label-only button (Save, Change, Apply in a title bar). Behaves like FilledButton.
class TextButton : public FilledButton {
    Q_OBJECT
public:
    explicit TextButton(const QString& text = QString(), QWidget* parent = nullptr);
};

}  // namespace toolkit
