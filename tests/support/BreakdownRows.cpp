/*
 * Clicks a list's rows in turn, watching the navigation stack's size to learn whether one opened a
 * screen.
 */
#include "support/BreakdownRows.h"

#include "toolkit/Navigator.h"
#include "widget/statistics/BreakdownList.h"

#include <QTest>

namespace testsupport {

void tapBreakdownRows(QWidget* section, const std::function<void()>& beforeTap,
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
        // Must be set, unlike beforeTap, and must wait for navigation: the loop reads the stack
        // size right after it returns, and would otherwise tap another row.
        afterTap(depth);
    }
}

}  // namespace testsupport
