/*
 * Draws a dashed line at a fixed step, both as a function for a caller's painter and as a thin
 * widget that uses it.
 */
#include "widget/DashedUnderline.h"

#include <QPainter>

void paintDashedUnderline(QPainter& painter, const QSizeF& box, double dashWidth, double dashGap, const QColor& color)
{
    painter.save();
    painter.setPen(QPen(color, 1));
    const double y = box.height();
    const double step = dashWidth + dashGap;
    // With a step of 0, x would not advance and the loop would not end. Dashes of 4 with gaps of 3
    // in a width of 10 start at 0 and 7, the second reaching 11.
    if (step > 0) {
        for (double x = 0; x < box.width(); x += step)
            painter.drawLine(QPointF(x, y), QPointF(x + dashWidth, y));
    }
    painter.restore();
}

DashedUnderline::DashedUnderline(double dashWidth, double dashGap, QWidget* parent)
    : QWidget(parent), m_dashWidth(dashWidth), m_dashGap(dashGap)
{
    setFixedHeight(2);
}

void DashedUnderline::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Inside the widget: the line sits on its last pixel row.
    paintDashedUnderline(p, QSizeF(width(), height() - 1), m_dashWidth, m_dashGap);
}
