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

}  // namespace toolkit
