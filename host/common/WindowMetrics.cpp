/*
 * Does the host's window arithmetic: scaling logical sizes to a DPI and fitting the outer
 * rectangle into the work area. Layout sizes are rounded through mulDiv, while the creation
 * rectangle is truncated.
 */
#include "WindowMetrics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace WindowMetrics {

int mulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The product is formed in 64 bits, as two large int factors would overflow before the
    // division.
    const std::int64_t product = std::int64_t(value) * numerator;
    std::int64_t quotient = product / denominator;
    const std::int64_t remainder = product % denominator;
    // Round half away from zero: compare twice the remainder with the divisor.
    const std::int64_t twice = remainder < 0 ? -2 * remainder : 2 * remainder;
    // Widened before the sign changes, because the smallest int has no positive counterpart.
    const std::int64_t divisor = denominator < 0 ? -std::int64_t(denominator) : denominator;
    // For example, 430 at 120 dpi is 51600 / 96 = 537 remainder 48; twice 48 reaches 96, so the
    // result is 538.
    if (twice >= divisor)
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return int(quotient);
}

Rect creationRect(Point origin, Size size, unsigned dpi)
{
    const double scale = dpi / 96.0;
    return {int(origin.x * scale), int(origin.y * scale), int(size.width * scale), int(size.height * scale)};
}

Size layoutClientSize(bool portrait, unsigned dpi)
{
    const Size logical = portrait ? kPortraitClient : kAuthenticationClient;
    return {mulDiv(logical.width, int(dpi), kBaseDpi), mulDiv(logical.height, int(dpi), kBaseDpi)};
}

Rect centreInWorkArea(Size outer, Rect workArea)
{
    // Clipped before centring, so an oversized window starts at the work area's edge instead of at
    // a negative offset from it. A width of 1000 in 1920 starts 460 from the left.
    const int width = std::min(outer.width, workArea.width);
    const int height = std::min(outer.height, workArea.height);
    return {workArea.left + (workArea.width - width) / 2, workArea.top + (workArea.height - height) / 2, width, height};
}

}  // namespace WindowMetrics
