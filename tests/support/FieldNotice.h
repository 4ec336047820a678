#pragma once

// The message a number field shows under itself when it refused what was typed, as a person sees
// it: drawn on screen in its own fill, whole (inside the window and every widget that clips it,
// as tall as its wrapped text), and, where asked, no wider than the field it belongs to.

#include "toolkit/TextField.h"
#include "toolkit/WrappedText.h"

#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace testsupport {

// The notice's background colour.
inline QColor fieldNoticeFill()
{
    return QColor(0xFF, 0xF4, 0xF3);
}

// What is wrong with how the notice of `field` is drawn in `window`; empty when it is drawn whole.
// With `withinField` its fill must also lie inside the field's horizontal extent, and its ink
// inside its fill.
inline QString fieldNoticeFault(toolkit::TextField* field, QWidget* window, bool withinField = false)
{
    QLabel* notice = field->noticeLabel();
    if (!notice)
        return QStringLiteral("no notice is shown");
    if (notice->text() != field->notice())
        return QStringLiteral("the notice shows \"%1\", not \"%2\"").arg(notice->text(), field->notice());
    const QRect noticeRect(notice->mapTo(window, QPoint()), notice->size());
    for (QWidget* w = notice->parentWidget(); w; w = w->parentWidget()) {
        const QRect r(w->mapTo(window, QPoint()), w->size());
        if (!r.contains(noticeRect))
            return QStringLiteral("the notice (%1,%2 %3x%4) is cut by %5 (%6,%7 %8x%9)")
                .arg(noticeRect.x()).arg(noticeRect.y()).arg(noticeRect.width()).arg(noticeRect.height())
                .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
                .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        if (w == window)
            break;
    }
    const QMargins m = notice->contentsMargins();
    const int inner = notice->width() - m.left() - m.right() - 2 * notice->margin();
    const int needs = toolkit::wrappedHeight(notice->text(), notice->font(), inner) + m.top() + m.bottom() + 2 * notice->margin();
    if (notice->height() < needs)
        return QStringLiteral("the notice is %1 high, its text needs %2").arg(notice->height()).arg(needs);
    // Its fill as drawn: the run of its colour on a line just under its top border.
    const QImage shot = window->grab().toImage();
    const int y = noticeRect.top() + 3;
    int left = -1;
    int right = -1;
    for (int x = noticeRect.left(); x <= noticeRect.right(); ++x) {
        if (shot.pixelColor(x, y) == fieldNoticeFill()) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    if (left < 0)
        return QStringLiteral("the notice is not drawn");
    if (!withinField)
        return QString();
    const QRect fieldRect(field->mapTo(window, QPoint()), field->size());
    // The border (1 px) lies a pixel outside the fill on each side.
    if (left - 1 < fieldRect.left() || right + 1 > fieldRect.right())
        return QStringLiteral("the notice's fill %1-%2 reaches out of its field %3-%4").arg(left).arg(right).arg(fieldRect.left()).arg(fieldRect.right());
    // The reason's ink (dark red) keeps inside the fill on every line: no letter runs into the border.
    int inkLeft = shot.width();
    int inkRight = -1;
    for (int yy = noticeRect.top() + 2; yy < noticeRect.bottom() - 1; ++yy) {
        for (int x = noticeRect.left(); x <= noticeRect.right(); ++x) {
            const QColor c = shot.pixelColor(x, yy);
            if (c.red() > 120 && c.green() < 100 && c.blue() < 100) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    if (inkRight < 0)
        return QStringLiteral("the reason is not written");
    if (inkLeft < left + 2 || inkRight > right - 2)
        return QStringLiteral("the reason's ink %1-%2 runs out of its fill %3-%4").arg(inkLeft).arg(inkRight).arg(left).arg(right);
    return QString();
}

}  // namespace testsupport
