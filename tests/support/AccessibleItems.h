#pragma once

// What a screen reader walks through in a list: its items, in the order the tree gives them; and
// in a whole window: the nodes that say they have the keyboard, and the ones it meets without a
// name in a part of the screen.

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QStringList>

#include <functional>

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

// The nodes from `root` down lying inside `area` (screen coordinates) that have no name, one
// description each: role, class and place. Hidden nodes are left out with what they hold, and so
// are the nodes `counts` turns down (none: every node counts).
inline QStringList namelessNodesWithin(QAccessibleInterface* root, const QRect& area,
                                       const std::function<bool(QAccessibleInterface*)>& counts = {}, int depth = 0)
{
    QStringList out;
    if (!root || depth > 40 || root->state().invisible)
        return out;
    const QRect box = root->rect();
    if (!box.isEmpty() && area.contains(box) && root->text(QAccessible::Name).trimmed().isEmpty() && (!counts || counts(root)))
        out << QStringLiteral("role %1 %2 at %3,%4 %5x%6")
                   .arg(int(root->role()))
                   .arg(root->object() ? QString::fromLatin1(root->object()->metaObject()->className()) : QString())
                   .arg(box.x())
                   .arg(box.y())
                   .arg(box.width())
                   .arg(box.height());
    for (int i = 0; i < root->childCount(); ++i)
        out << namelessNodesWithin(root->child(i), area, counts, depth + 1);
    return out;
}

// The items of a list that scrolls, checked against `port`, the part of the list in sight (on
// screen): an item in sight reports itself showing, at a place inside `port`; an item scrolled
// out reports itself invisible and off screen, with no place or one inside `port`. The number
// of items in sight; -1, with the first item out of line in a warning, when one is.
inline int itemsInSightOf(QAccessibleInterface* list, const QRect& port)
{
    int inSight = 0;
    const QList<QAccessibleInterface*> items = listItemsOf(list);
    for (int i = 0; i < items.size(); ++i) {
        const QAccessible::State state = items[i]->state();
        const QRect place = items[i]->rect();
        const bool showing = !state.invisible && !state.offscreen;
        const bool placed = showing ? !place.isEmpty() && port.contains(place) : place.isEmpty() || port.contains(place);
        if (!placed || state.invisible != state.offscreen) {
            qWarning("item %d \"%s\": %s, %s, at %d,%d %dx%d in a list showing %d,%d %dx%d", i,
                     qPrintable(items[i]->text(QAccessible::Name)), state.invisible ? "invisible" : "visible",
                     state.offscreen ? "off screen" : "on screen", place.x(), place.y(), place.width(), place.height(),
                     port.x(), port.y(), port.width(), port.height());
            return -1;
        }
        inSight += showing ? 1 : 0;
    }
    return inSight;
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
