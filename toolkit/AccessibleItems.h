#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

namespace toolkit {

// Lets a widget that paints its items itself (list rows, chart bars, links inside a text) show
// them to screen readers as child nodes, each with a role, a name (the texts it shows), its place
// and, when it can be activated, a press action.
//
//     toolkit::AccessibleItems items;
//     items.role = QAccessible::List;
//     items.count = [this] { return int(m_lines.size()); };
//     items.name = [this](int i) { return m_lines[i].name + ", " + m_lines[i].amount; };
//     items.rect = [this](int i) { return rowRect(i); };
//     items.press = [this](int i) { activate(i); };
//     toolkit::setAccessibleItems(this, items);
struct AccessibleItems {
    QAccessible::Role role = QAccessible::List;          // the widget's own role
    QAccessible::Role itemRole = QAccessible::ListItem;  // each item's role
    std::function<int()> count;
    std::function<QString(int)> name;
    std::function<QRect(int)> rect;   // in the widget's coordinates; none: the whole widget
    std::function<void(int)> press;   // none: the items take no action
};

// Gives `widget` its items; call before anything asks for the widget's accessible node (in its
// constructor). The items live as long as the widget.
void setAccessibleItems(QWidget* widget, AccessibleItems items);

// The texts a row widget shows (its visible labels and buttons, in reading order) joined into
// one name, for rows that have no name of their own.
QString visibleTextsOf(QWidget* row);

}  // namespace toolkit
