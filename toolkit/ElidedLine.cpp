/*
 * Cuts a line to its box's width, then draws it, taking the side from the layout but the reading
 * direction from the text.
 */
#include "toolkit/ElidedLine.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace toolkit {

void drawElidedLine(QPainter& painter, const QRect& box, const QString& text, Qt::LayoutDirection layout)
{
    const QString shown = QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, box.width());
    // Without AlignAbsolute a right-to-left painter would swap the side already chosen here.
    const int start = (layout == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute;
    const int own = text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    painter.drawText(box, start | Qt::AlignVCenter | Qt::TextSingleLine | own, shown);
}

}  // namespace toolkit
