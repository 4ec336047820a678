#pragma once

// What a screen reader walks through in a list: its items, in the order the tree gives them.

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

}  // namespace testsupport
