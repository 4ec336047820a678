/*
 * Clicks a control at the averaged position of its visible marks, once their contrast proves
 * readable.
 */
#include "support/DrawnControl.h"

#include <QTest>

namespace testsupport {

bool clickDrawn(QWidget* widget)
{
    if (!widget || !widget->isVisible()) {
        qWarning("clickDrawn: no visible control");
        return false;
    }
    const DrawnMarks marks = drawnMarks(widget);
    // Pixels count as marks from contrast 1.5, so text at 2.0 has pixels yet is refused here.
    if (marks.pixels == 0 || marks.ratio < 3.0) {
        qWarning("clickDrawn: %s draws nothing readable (contrast %.2f on %s)", qPrintable(widget->objectName()), marks.ratio,
                 qPrintable(marks.background.name()));
        return false;
    }
    QWidget* window = widget->window();
    QWidget* target = window->childAt(marks.centre);
    // childAt returns null where no child widget covers the point.
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, marks.centre));
    return true;
}

}  // namespace testsupport
