/*
 * Draws an inbox outline once, in the constructor, into a pixmap that the label then shows, so
 * another colour or size takes a new widget.
 */
#include "widget/EmptyInbox.h"

#include "toolkit/ScreenAdapter.h"

#include <QPainter>
#include <QPainterPath>

EmptyInbox::EmptyInbox(const QColor& color, double edge, QWidget* parent) : toolkit::Label(parent)
{
    setObjectName(QStringLiteral("emptyInbox"));
    setAlignment(Qt::AlignCenter);
    const int side = toolkit::scaledWidth(edge);
    QPixmap pix(side * 2, side * 2);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The path is laid out on a 24 by 24 grid: a side of 120 gives a 240 pixel pixmap and 10
    // pixels to the grid unit.
    p.scale(side * 2 / 24.0, side * 2 / 24.0);
    p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(3, 13);
    path.lineTo(6, 5);
    path.lineTo(18, 5);
    path.lineTo(21, 13);
    path.lineTo(21, 19);
    path.lineTo(3, 19);
    path.closeSubpath();
    path.moveTo(3, 13);
    path.lineTo(8, 13);
    path.lineTo(9.5, 15.5);
    path.lineTo(14.5, 15.5);
    path.lineTo(16, 13);
    path.lineTo(21, 13);
    p.drawPath(path);
    p.end();
    pix.setDevicePixelRatio(2.0);
    setPixmap(pix);
}
