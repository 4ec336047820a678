/*
 * Draws a two-state button by hand from its checked, enabled and focus state. The base button
 * keeps the checked state and emits toggled(), which is connected to a repaint. Painting goes from
 * track to thumb to focus ring, each over the one before.
 */
#include "toolkit/Switch.h"

#include "toolkit/FocusTools.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Theme.h"

#include <QPainter>

namespace toolkit {

Switch::Switch(QWidget* parent) : QAbstractButton(parent), m_on(Theme::brand())
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
    clickOnReturn(this);
}

Switch::Switch(const QString& accessibleName, QWidget* parent) : Switch(parent)
{
    setAccessibleName(accessibleName);
    setText(accessibleName);  // read by assistive tools; the control paints none of it
}

void Switch::setOnColor(const QColor& color)
{
    m_on = color;
    update();
}

QSize Switch::sizeHint() const
{
    // Both sides follow the width factor, which keeps the proportions until a floor applies: at
    // 0.5 the scaled 23 by 13 becomes 36 by 20.
    return QSize(qMax(36, scaledWidth(46)), qMax(20, scaledWidth(26)));
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    QColor fill = on ? m_on : QColor(0xFFBDBDBD);
    if (!isEnabled())
        fill.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    // In a switch 26 high the track is 24 and the thumb 20, with 2 pixels around it.
    const qreal d = track.height() - 4;
    // True for on in left-to-right and for off in right-to-left: the thumb then sits at the right
    // edge.
    const bool atTrailing = on != (layoutDirection() == Qt::RightToLeft);
    const qreal x = atTrailing ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
    if (FocusRing::shows(this)) {
        const QColor around = FocusRing::backgroundOf(this);
        // A gap of the colour around between the ring and the track: a track of the ring's own
        // colour (a switch that is on) would otherwise swallow the ring.
        const qreal gap = FocusRing::width;
        p.setPen(QPen(around, gap));
        p.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the extra half gap makes the stroke begin just inside the
        // ring's width.
        const QRectF inner = QRectF(rect()).adjusted(FocusRing::width + gap / 2, FocusRing::width + gap / 2,
                                                     -FocusRing::width - gap / 2, -FocusRing::width - gap / 2);
        p.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
        FocusRing::paint(p, rect(), around);
    }
}

}  // namespace toolkit
