#pragma once

// A search field's line as a screen reader and the eye meet it: the buttons and pictures on that
// line that a reader would stop on without a name, and the ink drawn in front of the field (its
// search icon), on the leading side: the left, or the right in a right-to-left page.

#include "support/AccessibleItems.h"

#include <QAccessible>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace testsupport {

// The unnamed buttons and pictures of `field`'s window lying on the field's line across `span`
// (the panel the line belongs to), one description each; hidden ones are left out.
inline QStringList namelessControlsOnLineOf(QWidget* field, QWidget* span)
{
    const QRect spanBox(span->mapToGlobal(QPoint(0, 0)), span->size());
    const QRect line(spanBox.left(), field->mapToGlobal(QPoint(0, 0)).y(), spanBox.width(), field->height());
    return namelessNodesWithin(QAccessible::queryAccessibleInterface(field->window()), line, [](QAccessibleInterface* node) {
        const QAccessible::Role role = node->role();
        return role == QAccessible::PushButton || role == QAccessible::Button || role == QAccessible::ButtonMenu
            || role == QAccessible::ButtonDropDown || role == QAccessible::Graphic;
    });
}

// How many dark pixels (an icon's ink) the window shows on `field`'s line between `span`'s
// leading edge and the field's.
inline int inkInFrontOf(QWidget* field, QWidget* span)
{
    QWidget* window = field->window();
    const QImage shot = window->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QRect fieldBox(field->mapTo(window, QPoint(0, 0)), field->size());
    const QRect spanBox(span->mapTo(window, QPoint(0, 0)), span->size());
    const QRect before = field->isRightToLeft()
        ? QRect(QPoint(fieldBox.right() + 1, fieldBox.top()), QPoint(spanBox.right(), fieldBox.bottom()))
        : QRect(QPoint(spanBox.left(), fieldBox.top()), QPoint(fieldBox.left() - 1, fieldBox.bottom()));
    const QRect seen = before & window->rect();
    int dark = 0;
    for (int y = seen.top(); y <= seen.bottom(); ++y)
        for (int x = seen.left(); x <= seen.right(); ++x)
            dark += qGray(shot.pixel(int(x * scale), int(y * scale))) < 160;
    return dark;
}

}  // namespace testsupport
