#pragma once

// How tall a text and how wide a scroll bar come out on screen, read from the pixels of the
// window they are drawn in (what a person sees, not what the widgets claim).

#include "support/DrawnText.h"
#include "toolkit/SlimScrollBarStyle.h"

#include <QScrollBar>
#include <QString>
#include <QWidget>

namespace testsupport {

// A widget's pixels as its window shows them.
inline QImage drawnInWindow(QWidget* widget)
{
    QWidget* window = widget->window();
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shot.copy(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()));
}

// The height of the ink of the text a widget shows: for a given text, it grows with the font.
inline int drawnTextHeight(QWidget* widget)
{
    return InkMask(drawnInWindow(widget)).bounds().height();
}

// Empty when the vertical bar is drawn as the application's slim bar, as wide as its extent
// (the platform's own bar is wider, with arrow buttons at its ends); else what is drawn instead.
inline QString slimBarFault(QScrollBar* bar)
{
    if (!bar->isVisible() || bar->maximum() <= bar->minimum())
        return QStringLiteral("no bar shown");
    const QImage drawn = drawnInWindow(bar);
    if (drawn.width() != toolkit::SlimScrollBarStyle::extent)
        return QStringLiteral("a bar %1 px wide").arg(drawn.width());
    return QString();
}

}  // namespace testsupport
