#pragma once

#include <QColor>
#include <QLabel>

// The picture an empty list shows in its middle: an inbox outline, `edge` design units wide.
class EmptyInbox : public QLabel {
    Q_OBJECT
public:
    explicit EmptyInbox(const QColor& color, double edge = 120, QWidget* parent = nullptr);
};
