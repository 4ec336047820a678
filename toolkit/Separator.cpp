/*
 * Paints a filled rectangle that is fixed in thickness and stretches along its length. The
 * orientation is set once, at construction, while a new thickness goes through the size policy
 * again before the layout and the painting are refreshed.
 */
#include "toolkit/Separator.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/Theme.h"

#include <QPainter>

namespace toolkit {

Separator::Separator(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_color(Theme::divider())
{
    setDecorative(this);  // a screen reader has nothing to say of a line
    applyPolicy();
}

void Separator::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Separator::setThickness(int thickness)
{
    m_thickness = thickness;
    applyPolicy();
    updateGeometry();
    update();
}

void Separator::applyPolicy()
{
    if (m_orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(m_thickness);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(m_thickness);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

QSize Separator::sizeHint() const
{
    // The 1 is a nominal length: the Expanding policy lets a layout stretch it to the room there
    // is.
    return m_orientation == Qt::Horizontal ? QSize(1, m_thickness) : QSize(m_thickness, 1);
}

void Separator::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color);
}

}  // namespace toolkit
