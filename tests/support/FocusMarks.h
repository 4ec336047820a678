#pragma once

// What a user of the keyboard sees of the focus: the mark a control draws when it has the focus,
// found as the pixels that differ between a picture of the control without the focus and one
// with it, and how well that mark stands out from what lay under it.
//
//     const QImage before = testsupport::shownPixels(button);
//     QTest::keyClick(button->window(), Qt::Key_Tab);     // … until the button has the focus
//     const auto mark = testsupport::focusMark(before, testsupport::shownPixels(button));
//     QVERIFY(mark.pixels > 20 && mark.contrast >= 3);

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace testsupport {

// Where `widget` is inside its window now.
inline QRect placeInWindow(const QWidget* widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// The window's pixels where `widget` is, as a user sees them (what lies behind the widget too),
// with `margin` pixels around it.
inline QImage shownPixels(QWidget* widget, int margin = 0)
{
    const QRect place = placeInWindow(widget).adjusted(-margin, -margin, margin, margin);
    return widget->window()->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

// Contrast ratio of two colours by their relative luminance (1 to 21).
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct FocusMark {
    int pixels = 0;      // pixels that changed
    QColor ring;         // the commonest colour among them, as focused
    QColor around;       // the commonest colour at the same places before
    double contrast = 1; // of the two
};

inline FocusMark focusMark(const QImage& before, const QImage& after)
{
    FocusMark mark;
    if (before.size() != after.size())
        return mark;
    std::map<QRgb, int> ringCount;
    std::map<QRgb, int> aroundCount;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb a = after.pixel(x, y);
            const QRgb b = before.pixel(x, y);
            if (a == b)
                continue;
            ++mark.pixels;
            ++ringCount[a];
            ++aroundCount[b];
        }
    }
    const auto commonest = [](const std::map<QRgb, int>& counts) {
        return std::max_element(counts.begin(), counts.end(), [](auto l, auto r) { return l.second < r.second; })->first;
    };
    if (mark.pixels == 0)
        return mark;
    mark.ring = QColor(commonest(ringCount));
    mark.around = QColor(commonest(aroundCount));
    mark.contrast = contrastRatio(mark.ring, mark.around);
    return mark;
}

// The pixels that stand out at `least`:1 from what lay at the same place before: a mark, without
// the faint shifts of a fill that a style draws a shade darker while a control has the focus.
inline int pixelsStandingOut(const QImage& before, const QImage& after, double least = 3)
{
    if (before.size() != after.size())
        return 0;
    int out = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            out += contrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))) >= least;
    return out;
}

// How much of one edge of a ring drawn around a whole control is there, as a share of the edge's
// straight part (the rounded corners left out), in pictures of just the control: a place along
// the edge counts when one of the picture's two outermost lines on that side stands out at 3:1
// from what lay there before. An edge that something around the control cuts off is not drawn.
inline double markEdgeCover(const QImage& before, const QImage& after, Qt::Edge edge, int corner = 6)
{
    if (before.size() != after.size())
        return 0;
    const bool across = edge == Qt::TopEdge || edge == Qt::BottomEdge;
    const int length = across ? after.width() : after.height();
    const int depth = across ? after.height() : after.width();
    if (length <= 2 * corner || depth < 2)
        return 0;
    int covered = 0;
    for (int along = corner; along < length - corner; ++along) {
        for (int in = 0; in < 2; ++in) {
            const int line = edge == Qt::TopEdge || edge == Qt::LeftEdge ? in : depth - 1 - in;
            const int x = across ? along : line;
            const int y = across ? line : along;
            if (contrastRatio(QColor(after.pixel(x, y)), QColor(before.pixel(x, y))) >= 3) {
                ++covered;
                break;
            }
        }
    }
    return double(covered) / (length - 2 * corner);
}

// How many columns lie clear between a field's focus ring and its text, on each side: negative
// where the ring runs into the text, and where there is no text or no ring to measure from.
struct RingRoom {
    int left = -1;
    int right = -1;
};

// The room between the ring and the text of a field, read from three pictures of just the field
// (`shownPixels(field)`): `bare` empty and without the focus, `plain` with its text, still
// without the focus, and `ringed` with the text and the keyboard's focus, nothing selected. The
// text is what `plain` adds to `bare`, cut letters of a scrolled text included; the ring is what
// `ringed` adds to `plain` in a run from each side edge, along the text's lines (a frame that the
// focus recolours counts with it). The caret, apart from both, counts as neither.
inline RingRoom ringRoomAroundText(const QImage& bare, const QImage& plain, const QImage& ringed)
{
    RingRoom room;
    if (bare.size() != plain.size() || plain.size() != ringed.size())
        return room;
    QRect text;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != bare.pixel(x, y))
                text |= QRect(x, y, 1, 1);
    if (text.isEmpty())
        return room;
    const int w = ringed.width();
    int ringLeft = -1;   // the innermost column of the ring on the left, along the text's lines
    int ringRight = w;   // and on the right
    for (int y = text.top(); y <= text.bottom(); ++y) {
        int x = 0;
        while (x < w && ringed.pixel(x, y) != plain.pixel(x, y))
            ++x;
        ringLeft = std::max(ringLeft, x - 1);
        x = w - 1;
        while (x >= 0 && ringed.pixel(x, y) != plain.pixel(x, y))
            --x;
        ringRight = std::min(ringRight, x + 1);
    }
    if (ringLeft >= 0)
        room.left = text.left() - ringLeft - 1;
    if (ringRight < w)
        room.right = ringRight - text.right() - 1;
    return room;
}

// The room a focus mark leaves to what is drawn around it, read from two pictures of one place:
// `before` without the mark and `after` with it. The mark is what changed inside `markArea`; the
// rest is what `before` shows that stands apart from its background (its commonest colour): text,
// lines, other controls, except inside `marked` (what the mark goes around, a link's own letters)
// and inside `ignored` (a control whose look the focus changed too). `room` counts the pixels that
// lie clear between the mark and the nearest such ink, -1 where ink lies inside the mark's box or
// on it; `nearest` is where that ink is. Only ink within 16 pixels of the mark is looked at.
struct MarkRoom {
    int markPixels = 0;
    int room = 16;
    QPoint nearest {-1, -1};
};

inline MarkRoom roomAroundMark(const QImage& before, const QImage& after, const QRect& markArea, const QRect& marked,
                               const QRect& ignored = QRect())
{
    MarkRoom out;
    if (before.size() != after.size())
        return out;
    QList<QPoint> mark;
    QRect markBox;
    const QRect area = markArea & before.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                mark << QPoint(x, y);
                markBox |= QRect(x, y, 1, 1);
            }
    out.markPixels = int(mark.size());
    if (mark.isEmpty())
        return out;
    std::map<QRgb, int> counts;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            ++counts[before.pixel(x, y)];
    const QColor background(std::max_element(counts.begin(), counts.end(), [](auto l, auto r) { return l.second < r.second; })->first);
    const QRect searched = markBox.adjusted(-16, -16, 16, 16) & before.rect();
    const QRect own = marked.adjusted(-1, -1, 1, 1);
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        for (int x = searched.left(); x <= searched.right(); ++x) {
            if (own.contains(x, y) || ignored.contains(x, y) || contrastRatio(QColor(before.pixel(x, y)), background) < 1.5)
                continue;
            int room = 16;
            if (markBox.contains(x, y) && x > markBox.left() && x < markBox.right() && y > markBox.top() && y < markBox.bottom()) {
                room = -1;  // inside the ring
            } else {
                for (const QPoint& m : mark)
                    room = std::min(room, std::max(std::abs(m.x() - x), std::abs(m.y() - y)) - 1);
            }
            if (room < out.room) {
                out.room = room;
                out.nearest = QPoint(x, y);
            }
        }
    }
    return out;
}

// Presses Tab in `window` until `reached` holds for the focused widget (at most `limit` times).
template <class F>
bool tabUntil(QWidget* window, F reached, int limit = 60)
{
    for (int i = 0; i < limit; ++i) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && reached(focused))
            return true;
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
    }
    QWidget* focused = QApplication::focusWidget();
    return focused && reached(focused);
}

// What is wrong with the ring a row drew around itself when the keyboard came to it, from
// pictures of just the row before and after: empty when the mark stands out at 3:1 from what lay
// there, is more than a faint line, and runs along all four edges.
inline QString rowRingFault(const QImage& before, const QImage& after)
{
    const FocusMark mark = focusMark(before, after);
    if (mark.contrast < 3)
        return QStringLiteral("contrast %1").arg(mark.contrast);
    if (pixelsStandingOut(before, after) <= after.width() + after.height())
        return QStringLiteral("too few pixels stand out");
    for (Qt::Edge edge : {Qt::TopEdge, Qt::BottomEdge, Qt::LeftEdge, Qt::RightEdge}) {
        if (markEdgeCover(before, after, edge) <= 0.9)
            return QStringLiteral("edge %1 not ringed").arg(int(edge));
    }
    return {};
}

}  // namespace testsupport
