#pragma once

#include "toolkit/FocusRing.h"

#include <QPainter>
#include <QWidget>

// Sizes, paces and the focus frame that the parts of ListContainer (its ListContainer*.cpp files)
// share.
namespace toolkit::listcontainer {

// The keyboard's mark around the current row (or around an empty list that has the focus).
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // The colour of what the frame outlines.
    QColor under = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The focus came with a click, or the mouse is in use since: the list shows no mark.
        if (!FocusRing::keyboardInUse())
            return;
        QPainter p(this);
        FocusRing::paint(p, rect(), under);
    }
};

// Height of the header while it spins.
inline constexpr int kHeaderHeight = 60;
// How far the header must be pulled out to start a refresh.
inline constexpr int kPullThreshold = 60;
inline constexpr int kMaxPull = 120;
// Pixels of pull per wheel notch (120 eighths of a degree).
inline constexpr double kWheelPull = 24;
// A drag pulls the header out at half the pointer's speed.
inline constexpr double kDragResistance = 0.5;
inline constexpr int kFooterHeight = 56;
// A pause of the wheel this long ends its gesture (and lets go of a wheel pull).
inline constexpr int kWheelGestureGapMs = 350;

}  // namespace toolkit::listcontainer
