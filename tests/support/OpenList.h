#pragma once

// Where a drop-down's open list lies from its box, as the eye finds it on screen.

#include "toolkit/DropDown.h"

#include <QAbstractItemView>
#include <QRect>
#include <QString>

namespace testsupport {

// Empty when the open list of `box` drops below the box, or lies wholly above it where the window
// has no room for it below, inside the box's window; else where the list and the box are.
inline QString listBesideItsBox(const toolkit::DropDown* box)
{
    const QWidget* list = box->view()->window();
    const QWidget* window = box->window();
    const QRect shown = list->frameGeometry();
    const QRect field(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
    const bool roomBelow = field.bottom() + shown.height() <= inside.bottom();
    const bool below = shown.top() > field.bottom();
    const bool above = shown.bottom() < field.top();
    if (list->isVisible() && inside.contains(shown) && (below || (above && !roomBelow)))
        return {};
    return QStringLiteral("list at %1,%2 %3x%4 (shown %5), box at %6,%7 %8x%9, window %10,%11 %12x%13")
        .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(list->isVisible())
        .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())
        .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height());
}

}  // namespace testsupport
