/*
 * Paints a button in one of two looks entirely in its own paintEvent(), taking text, colour,
 * radius and font from the base button. setBusy() swaps the label for a spinner over the middle;
 * it touches neither the enabled state nor the click signal, so holding back a second click is up
 * to the owner.
 */
#include "modules/loginPage/layouts/VelmoraDesktopBrandButtonStyles.h"

#include "constant/AppColorConstant.h"
#include "toolkit/FocusRing.h"
#include "widget/LoadingSpinner.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const QColor brand = AppColorConstant::brandBlue;
}

VelmoraBrandButton::VelmoraBrandButton(const QString& text, VelmoraDesktopBrandButtonStyles::Style style, QWidget* parent)
    : toolkit::FilledButton(text, parent), m_style(style)
{
    setColor(brand);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(50);
}

void VelmoraBrandButton::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // The spinner is made at the first busy state and afterwards only hidden and shown again. It
    // carries the label as its accessible name because the painted text is gone meanwhile.
    if (busy && !m_spinner) {
        m_spinner = new LoadingSpinner(this, 22);
        m_spinner->setAccessibleName(text());
    }
    if (m_spinner) {
        m_spinner->setVisible(busy);
        m_spinner->move((width() - 22) / 2, (height() - 22) / 2);
    }
    update();
}

QSize VelmoraBrandButton::sizeHint() const
{
    return QSize(toolkit::FilledButton::sizeHint().width(), 50);
}

QSize VelmoraBrandButton::minimumSizeHint() const
{
    return QSize(toolkit::FilledButton::minimumSizeHint().width(), 50);
}

void VelmoraBrandButton::resizeEvent(QResizeEvent* event)
{
    toolkit::FilledButton::resizeEvent(event);
    if (m_spinner)
        m_spinner->move((width() - 22) / 2, (height() - 22) / 2);
}

void VelmoraBrandButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Half of the 1.5 wide stroke falls outside its path, so an inset of 0.75 keeps the whole
    // border within the widget instead of clipping its outer half.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QPainterPath shape;
    shape.addRoundedRect(box, radius(), radius());
    if (m_style == VelmoraDesktopBrandButtonStyles::Style::Filled) {
        QColor fill = color();
        if (!enabled)
            fill.setAlphaF(0.5);
        p.fillPath(shape, fill);
        if (enabled && (isDown() || underMouse())) {
            QColor veil(Qt::white);
            veil.setAlphaF(0.24);
            p.fillPath(shape, veil);
        }
    } else {
        p.strokePath(shape, QPen(color(), 1.5));
        if (enabled && (isDown() || underMouse())) {
            QColor veil = color();
            veil.setAlphaF(0.08);
            p.fillPath(shape, veil);
        }
    }
    // Keyboard focus: the app's ring inside the box, apart from its edge, in a colour that stands
    // out from the fill or, inside the border, from the page.
    if (enabled && toolkit::FocusRing::shows(this))
        paintRingInside(p, m_style == VelmoraDesktopBrandButtonStyles::Style::Filled ? color() : toolkit::FocusRing::backgroundOf(this));
    // Only the label is left out while busy: the box, the veil and the focus ring are already
    // painted by now.
    if (m_busy)
        return;
    p.setPen(m_style == VelmoraDesktopBrandButtonStyles::Style::Filled ? QColor(Qt::white) : color());
    p.setFont(font());
    // With 8 free at each side, a button 200 wide cuts its text to 184.
    const QRect textBox = rect().adjusted(8, 0, -8, 0);
    p.drawText(textBox, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}
