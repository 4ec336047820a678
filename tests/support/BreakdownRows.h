#pragma once

// Opening a screen from a breakdown as a person does: its rows tapped from the top.

#include <QWidget>

#include <functional>

namespace testsupport {

// Taps the rows of the breakdown `section` is or holds, from the top, until a screen opens or the
// rows run out (the first rows may open nothing). `beforeTap` runs before each tap (a clock moved
// on, as a person's taps are apart); `afterTap` gets the depth of the stack before the taps and
// waits for what the tap set off.
void tapBreakdownRows(QWidget* section, const std::function<void()>& beforeTap,
                      const std::function<void(int depth)>& afterTap);

}  // namespace testsupport
