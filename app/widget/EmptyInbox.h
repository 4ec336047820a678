#pragma once

#include "toolkit/Label.h"

#include <QColor>

// The picture an empty list shows in its middle: an inbox outline, `edge` design units wide.
class EmptyInbox : public toolkit::Label {
    Q_OBJECT
public:
    explicit EmptyInbox(const QColor& color, double edge = 120, QWidget* parent = nullptr);
};
