#pragma once

// What a screen reader walks through in a list: its items, in the order the tree gives them; and
// in a whole window: the nodes that say they have the keyboard.

#include <QAccessible>
#include <QList>
#include <QStringList>

namespace testsupport {

// The list items among the children of a list node (headers and other children left out).
inline QList<QAccessibleInterface*> listItemsOf(QAccessibleInterface* list)
{
    QList<QAccessibleInterface*> out;
    for (int i = 0; list && i < list->childCount(); ++i)
        if (QAccessibleInterface* child = list->child(i); child && child->role() == QAccessible::ListItem)
            out << child;
    return out;
}

// The names of the list items a screen reader hears as selected.
inline QStringList selectedItemNames(QAccessibleInterface* list)
{
    QStringList names;
    for (QAccessibleInterface* item : listItemsOf(list))
        if (item->state().selected)
            names << item->text(QAccessible::Name);
    return names;
}

// Every node from `root` down that reports the focused state. A screen reader takes each for the
// control the keyboard is on: there must be one, the control that has the focus.
inline QList<QAccessibleInterface*> focusedNodesUnder(QAccessibleInterface* root, int depth = 0)
{
    QList<QAccessibleInterface*> out;
    if (!root || depth > 60)
        return out;
    if (root->state().focused)
        out << root;
    for (int i = 0; i < root->childCount(); ++i)
        out << focusedNodesUnder(root->child(i), depth + 1);
    return out;
}

// The nodes, for a failure message: each one's role, name and object name.
inline QString describedNodes(const QList<QAccessibleInterface*>& nodes)
{
    QStringList out;
    for (QAccessibleInterface* node : nodes)
        out << QStringLiteral("[role %1 \"%2\" %3]")
                   .arg(int(node->role()))
                   .arg(node->text(QAccessible::Name), node->object() ? node->object()->objectName() : QString());
    return out.join(QLatin1Char(' '));
}

}  // namespace testsupport
