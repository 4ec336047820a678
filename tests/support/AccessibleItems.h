#pragma once

// What a screen reader walks through in a list: its items, in the order the tree gives them.

#include <QAccessible>
#include <QList>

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

}  // namespace testsupport
