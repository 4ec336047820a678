#pragma once

#include <QRectF>

class QPainter;

namespace toolkit {

// The one look of keyboard focus on a control that has no focus look of its own: a ring in the
// brand colour just inside the control's edge, so that a user moving with Tab or the arrow keys
// sees which control the next key goes to.
struct FocusRing {
    static constexpr double width = 2;
    static constexpr double radius = 4;
    // Strokes the ring inside `box` (the control's rect).
    static void paint(QPainter& painter, const QRectF& box);
};

}  // namespace toolkit
