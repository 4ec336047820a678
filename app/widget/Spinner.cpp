#include "widget/Spinner.h"

#include <QPainter>

Spinner::Spinner(QWidget* parent, int diameter) : QWidget(parent), m_diameter(diameter)
{
    setAccessibleName(QStringLiteral("loading"));
    setFixedSize(diameter, diameter);
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(0xFF24459D), 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    p.drawArc(r, -m_angle * 16, 270 * 16);
}
