#pragma once

// Opening a screen from a breakdown as a person does: its rows tapped from the top.

#include "toolkit/Navigator.h"
#include "widget/statistics/BreakdownList.h"

#include <QTest>

#include <functional>

namespace testsupport {

// Taps the rows of the breakdown `section` is or holds, from the top, until a screen opens or the
// rows run out (the first rows may open nothing). `beforeTap` runs before each tap (a clock moved
// on, as a person's taps are apart); `afterTap` gets the depth of the stack before the taps and
// waits for what the tap set off.
inline void tapBreakdownRows(QWidget* section, const std::function<void()>& beforeTap,
                             const std::function<void(int depth)>& afterTap)
{
    auto& nav = toolkit::Navigator::instance();
    const int depth = int(nav.stack().size());
    auto* list = qobject_cast<BreakdownList*>(section);
    if (!list && section)
        list = section->findChild<BreakdownList*>();
    for (int row = 0; list && row < 6 && int(nav.stack().size()) == depth; ++row) {
        const QRect r = list->rowRect(row);
        if (r.isEmpty())
            return;
        if (beforeTap)
            beforeTap();
        QTest::mouseClick(list, Qt::LeftButton, {}, r.center());
        afterTap(depth);
    }
}

}  // namespace testsupport
