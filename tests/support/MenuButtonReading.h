#pragma once

// What a screen reader finds of a menu button (a title bar's "⋮") and the menu it opens: the
// node the window's tree reports focused, and the open menu listed under its button.

#include "support/AccessibleItems.h"
#include "support/PatientWaits.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The node of `window`'s tree that reports the focus, as "role: name"; when not exactly one node
// does, the nodes that do.
inline QString focusedNodeIn(QWidget* window)
{
    const QList<QAccessibleInterface*> focused = focusedNodesUnder(QAccessible::queryAccessibleInterface(window));
    if (focused.size() != 1)
        return QStringLiteral("%1 focused nodes: %2").arg(focused.size()).arg(describedNodes(focused));
    return QStringLiteral("%1: %2").arg(int(focused.first()->role())).arg(focused.first()->text(QAccessible::Name));
}

// The same for a node of `role` named `name`.
inline QString focusedNode(QAccessible::Role role, const QString& name)
{
    return QStringLiteral("%1: %2").arg(int(role)).arg(name);
}

// The open `menu` as `button`'s node lists it among its children: null when it does not.
inline QAccessibleInterface* menuListedUnder(QWidget* button, QMenu* menu)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
    for (int i = 0; node && i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i); child && child->object() == menu)
            return child;
    return nullptr;
}

// The names of a menu node's items.
inline QStringList itemNamesOf(QAccessibleInterface* menu)
{
    QStringList names;
    for (int i = 0; menu && i < menu->childCount(); ++i)
        if (QAccessibleInterface* item = menu->child(i); item && item->role() == QAccessible::MenuItem)
            names << item->text(QAccessible::Name);
    return names;
}

// Opens `button`'s menu with Return; null when no menu came up.
inline QMenu* openMenuByReturn(QWidget* button)
{
    QTest::keyClick(button, Qt::Key_Return);
    QMenu* menu = nullptr;
    const bool open =
        QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, testsupport::waitMs(20000));
    return open ? menu : nullptr;
}

// After a menu closed: true once the keys are back on `button`, `window` taking them back from the
// closed menu as a desktop hands them back (the offscreen platform leaves the menu the active
// window).
inline bool keysBackOn(QWidget* window, QWidget* button)
{
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, testsupport::waitMs(5000)))
        return false;
    QApplication::setActiveWindow(window);
    return QTest::qWaitFor([button] { return QApplication::focusWidget() == button; }, testsupport::waitMs(20000));
}

}  // namespace testsupport
