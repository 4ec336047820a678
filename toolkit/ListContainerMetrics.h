#pragma once

#include "toolkit/FocusRingFrame.h"

// Sizes, paces and the focus frame that the parts of ListContainer (its ListContainer*.cpp files)
// share.
namespace toolkit::listcontainer {

// The keyboard's mark around the current row (or around an empty list that has the focus); a type
// of its own so that what looks for a list's frame finds this one and no other overlay.
class FocusFrame : public FocusRingFrame {
public:
    using FocusRingFrame::FocusRingFrame;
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
