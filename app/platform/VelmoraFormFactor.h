#pragma once

#include <QSizeF>

namespace VelmoraFormFactor {

// A window at least 600 wide and not taller than wide (0 x 0 is not).
inline bool isPadSize(const QSizeF& size)
{
    if (size.width() == 0 && size.height() == 0)
        return false;
    return size.width() >= 600 && size.width() >= size.height();
}

// The screens with a narrow and a wide layout (the supplier editor and detail, …) take the
// wide one when the window is wider than 600 logical units, and choose again on every resize.
inline bool isWideLayout(const QSizeF& size)
{
    return size.width() > 600;
}
bool isWideLayout();

// The account screens choose their split (wide) layout by this.
bool useAuthSplitLayout();

}  // namespace VelmoraFormFactor
