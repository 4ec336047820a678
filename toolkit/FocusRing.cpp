#include "toolkit/FocusRing.h"

#include "toolkit/Theme.h"

#include <QPainter>

namespace toolkit {

void FocusRing::paint(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::brand(), width));
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

}  // namespace toolkit
