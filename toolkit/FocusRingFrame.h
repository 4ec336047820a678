#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

// The keyboard's mark laid over a list's current row (or over an empty list that has the focus):
// a transparent widget that strokes the focus ring around its own rect while the keyboard is in
// use. The list sets its geometry and the colour of what it outlines.
class FocusRingFrame : public QWidget {
public:
    explicit FocusRingFrame(QWidget* parent);

    // The colour of what the frame outlines.
    QColor under = Qt::white;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A control drawn by a style sheet or by the platform style (a flat push button, a day field):
// the ring laid over its edge while the keyboard is on it, as every other control draws its own.
// The control's sheet gives focus no look of its own, so that a click marks nothing.
void ringKeyboardFocus(QWidget* control);

}  // namespace toolkit
