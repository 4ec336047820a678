#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

class QKeyEvent;

namespace toolkit {

// The one look of keyboard focus: a ring just inside the control's edge, so that a user moving
// with Tab or the arrow keys sees which control the next key goes to. The ring takes the brand
// colour, or white or black where the brand colour would not stand out from what lies around it
// (a blue title bar), and it shows only while the keyboard is in use: a click gives a control
// the focus but marks nothing, the next key press brings the mark back.
struct FocusRing {
    static constexpr double width = 2;
    static constexpr double radius = 4;
    // How far a control that rings its own edge keeps its content in from that edge: the ring
    // and a gap beside it, so the ring goes around the text and marks rather than across them.
    static constexpr int contentInset = 5;
    // How far in from its edge a control draws the ring when its edge is a border or fill of its
    // own (a button): a band of that border's ground or of the fill then parts the two, so the
    // ring never reads as a thicker border.
    static constexpr int insideEdge = 3;
    // The room a focused control keeps from a view's edge when it is scrolled into sight: the
    // ring's width and a gap, so the ring is seen whole and apart from the edge.
    static constexpr int viewClearance = 5;
    // Least contrast of the ring against the colour around it.
    static constexpr double leastContrast = 3;

    // Strokes the ring inside `box` (the control's rect), in the colour that stands out from
    // `background`. `corner` is the radius of the ring's outer edge: a control rounder than the
    // ring passes its own corners' radius less their distance from `box`, and the ring follows
    // its shape.
    static void paint(QPainter& painter, const QRectF& box, const QColor& background = Qt::white, double corner = radius + width / 2);
    // Strokes the ring inside `box` in the colour `ring`.
    static void stroke(QPainter& painter, const QRectF& box, const QColor& ring, double corner = radius + width / 2);
    // The ring's colour over `background`.
    static QColor colourOn(const QColor& background);
    // The ring's colour where it lies on the line between two colours (a colour tile's edge on
    // the page): one that stands out from both, the brand colour where it does.
    static QColor colourBetween(const QColor& inside, const QColor& outside);
    // The colour a control is seen against: its own filled background or its nearest filled
    // ancestor's, white when nothing fills one.
    static QColor backgroundOf(const QWidget* widget);
    // Contrast ratio of two opaque colours (1 to 21) by relative luminance.
    static double contrast(const QColor& a, const QColor& b);

    // True while `widget` has the focus and the keyboard is the way the user goes about the
    // window: what decides whether a control draws its mark.
    static bool shows(const QWidget* widget);
    // True while the last input was a key press rather than a mouse button or touch.
    static bool keyboardInUse();
    // A key press that a filter took before the application saw it (an open popup's Tab): the
    // keyboard is in use all the same.
    static void noteKeyPress(const QKeyEvent* key);
};

}  // namespace toolkit
