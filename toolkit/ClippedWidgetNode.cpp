#include "toolkit/ClippedWidgetNode.h"

#include <QWidget>

namespace toolkit {

QRect shownPartOf(const QWidget* widget, const QRect& area)
{
    QRect part = QRect(widget->mapToGlobal(area.topLeft()), area.size()) & QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget* p = widget; !p->isWindow() && (p = p->parentWidget());)
        part &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
    return part.isEmpty() ? QRect() : part;
}

ClippedWidgetNode::ClippedWidgetNode(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

QRect ClippedWidgetNode::rect() const
{
    const QRect whole = QAccessibleWidget::rect();
    // A hidden widget, or one without area, keeps the place Qt gives it.
    if (whole.isEmpty())
        return whole;
    return shownPartOf(widget(), widget()->rect());
}

bool ClippedWidgetNode::scrolledOutOfSight() const
{
    const QWidget* w = widget();
    return w->isVisible() && !w->size().isEmpty() && shownPartOf(w, w->rect()).isEmpty();
}

QAccessible::State ClippedWidgetNode::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Screen readers take a node that is not invisible for one on screen.
    if (!s.invisible && scrolledOutOfSight()) {
        s.invisible = true;
        s.offscreen = true;
    }
    return s;
}

}  // namespace toolkit
