#pragma once

// Reaching the end of a list as a reader does, each way a row of a test's table.

#include "toolkit/ListContainer.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace testsupport {

// The ways a reader has of reaching the end, a row each in column "way": the wheel, the scroll
// bar, End, Page Down and Down.
inline void addWaysToTheEnd()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("scroll bar") << "bar";
    QTest::newRow("End") << "End";
    QTest::newRow("Page Down") << "PageDown";
    QTest::newRow("Down") << "Down";
}

// One move toward the end of `list` the `way` of addWaysToTheEnd() goes: a notch of the wheel
// down over the rows, the scroll bar's handle at its end, or a press of the key (the list has
// the focus).
inline void moveTowardTheEnd(toolkit::ListContainer& list, const QString& way)
{
    if (way == QLatin1String("wheel")) {
        QWidget* rows = list.viewport();
        const QPointF at(rows->width() / 2.0, rows->height() / 2.0);
        QWheelEvent notch(at, rows->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(rows, &notch);
    } else if (way == QLatin1String("bar")) {
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
    } else if (way == QLatin1String("End")) {
        QTest::keyClick(&list, Qt::Key_End);
    } else if (way == QLatin1String("PageDown")) {
        QTest::keyClick(&list, Qt::Key_PageDown);
    } else if (way == QLatin1String("Down")) {
        QTest::keyClick(&list, Qt::Key_Down);
    }
}

}  // namespace testsupport
