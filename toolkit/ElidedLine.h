#pragma once

#include <QString>

class QPainter;
class QRect;

namespace toolkit {

// Draws `text` on one line in `box`, vertically centred with the painter's font. The line stands at
// the start edge of `layout` (the right in Arabic) and, when too long, is cut with "…" at the text's
// own end: after "Fresh Fo" for a Latin name, to the left of an Arabic one, whatever the layout's
// direction. A painter takes the widget's direction as every text's direction, so a Latin name
// drawn plainly in a right-to-left row would show its "…" at its start.
void drawElidedLine(QPainter& painter, const QRect& box, const QString& text, Qt::LayoutDirection layout);

}  // namespace toolkit
