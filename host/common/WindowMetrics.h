#pragma once

#include <optional>

// Window sizes of the host in physical pixels, derived from logical units at 96 dpi.
namespace WindowMetrics {

struct Point {
    int x = 0;
    int y = 0;
};
struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline constexpr int kBaseDpi = 96;
inline constexpr Point kInitialOrigin {10, 10};
inline constexpr Size kInitialSize {1280, 720};
inline constexpr Size kAuthenticationClient {1000, 620};
inline constexpr Size kPortraitClient {430, 800};

// value * numerator / denominator rounded to the nearest integer, halves away from zero; -1 when
// the denominator is 0 or the result does not fit (the system's MulDiv).
int mulDiv(int value, int numerator, int denominator);

// The new window's outer rectangle: logical origin and size times dpi / 96, truncated.
Rect creationRect(Point origin, Size size, unsigned dpi);

// The client size of a layout at `dpi`.
Size layoutClientSize(bool portrait, unsigned dpi);

// The window's outer rectangle in the work area: clipped to it in each direction and centred,
// the halved remainder dropped.
Rect centreInWorkArea(Size outer, Rect workArea);

}  // namespace WindowMetrics
