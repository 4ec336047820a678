#pragma once

// The ways a user presses a button-like control, as rows of a data-driven test.

#include <QTest>

namespace testsupport {

// Adds the columns "key" (an int Qt::Key, 0 for a mouse click) and "modifiers" (an int
// Qt::KeyboardModifiers) with a row each for a click, Space, Return and the keypad's Enter.
inline void addButtonPressRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("click") << 0 << int(Qt::NoModifier);
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

}  // namespace testsupport
