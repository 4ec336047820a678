#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemView;

namespace toolkit {

// Lets a widget that paints its items itself (list rows, chart bars, links inside a text) show
// them to screen readers as child nodes, each with a role, a name (the texts it shows), its place
// and, when it can be activated, a press action.
//
//     toolkit::AccessibleItems items;
//     items.role = QAccessible::List;
//     items.count = [this] { return int(m_lines.size()); };
//     items.name = [this](int i) { return toolkit::spokenJoin({m_lines[i].name, m_lines[i].amount}); };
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
    // The item the keyboard is on (-1: none): selected, and focused while the widget has focus.
    std::function<int()> current;
    // Whether an item is chosen, for items whose choice is not where the keyboard is (the days
    // of a chosen period). Set: it alone says which items are selected.
    std::function<bool(int)> selected;
    // An item's tick: nothing for an item that cannot be ticked. None: no item can.
    std::function<std::optional<bool>(int)> checked;
    // Whether an item can be acted on (a day outside the range that may be picked cannot). None:
    // every item can.
    std::function<bool(int)> enabled;
};

// Gives `widget` its items; call before anything asks for the widget's accessible node (in its
// constructor). The items live as long as the widget.
void setAccessibleItems(QWidget* widget, AccessibleItems items);
// Whether `widget` was given items: its node is the one that shows them.
bool hasAccessibleItems(const QWidget* widget);

// The rows of a list view (an open drop-down's list, a menu's list) as items: each named by its
// text and placed where it shows, the view's current row the keyboard's item, a row's tick read
// from its check state. `column` gives the model column the rows are read from (none: the
// first). The caller adds what pressing a row does, then hands the items to setAccessibleItems.
AccessibleItems listViewItems(QAbstractItemView* view, std::function<int()> column = {});

// Tells screen readers that the keyboard moved to item `index` of `widget` (an items widget, or a
// list whose rows are widgets); a widget without focus reports nothing.
void reportCurrentItem(QWidget* widget, int index);
// Tells screen readers that item `index` of an items widget was chosen or let go.
void reportItemSelectedChanged(QWidget* widget, int index);

// What a plain widget drawn by a screen (a menu entry, a tile) is to a screen reader when its
// class alone says too little: its role, its tick, its press action and whether it is open.
struct AccessibleRole {
    QAccessible::Role role = QAccessible::Client;
    std::function<std::optional<bool>()> checked;  // none, or nothing: it cannot be ticked
    std::function<void()> press;                   // none: no press action
    // What it holds (a date button named by its field: the day or the prompt it shows), its value
    // and read in its name after the name it was given: none, no value.
    std::function<QString()> value;
    std::function<std::optional<bool>()> expanded;  // none, or nothing: it neither opens nor closes
    // Whether it is the chosen one of its group (the section a side menu shows): none, or
    // nothing, it cannot be chosen.
    std::function<std::optional<bool>()> selected;
};
void setAccessibleRole(QWidget* widget, AccessibleRole role);
// The widget's tick changed: screen readers hear of it.
void reportCheckedChanged(QWidget* widget);
// The widget's value changed: screen readers hear of it, and of the name that reads it.
void reportValueChanged(QWidget* widget);
// The widget opened or closed: screen readers hear of it.
void reportExpandedChanged(QWidget* widget);
// The widget became, or stopped being, the chosen one of its group: screen readers hear of it.
void reportSelectedChanged(QWidget* widget);

// A picture or a line that tells nothing its neighbours do not: left out of the tree, so a
// screen reader does not stop on it. Call when the widget is made; its parent may come later.
void setDecorative(QWidget* widget);
// The same for a widget that tells something only at times (a box that is empty until it is
// filled): `decorative` puts it out of the tree or back into it.
void setDecorative(QWidget* widget, bool decorative);

// Makes `control` the focus proxy of `holder` (a field's frame, a row around a tick box) and keeps
// the holder's node from reporting the control's focus as its own: the one node a screen reader
// finds focused is the control that takes the keys.
void handFocusTo(QWidget* holder, QWidget* control);
// A part of the window that an open dialog or menu lies over (drawn, dimmed, but out of the
// keyboard's reach): while `covered`, it is out of the tree and reports itself invisible, so a
// screen reader finds only what is open over it; uncovered, it is back as it was.
void setCoveredForReaders(QWidget* widget, bool covered);
// The same for all of `kept`'s window but `kept` and the widgets that hold it: a menu that opens
// as a window of its own is read under the control that opened it, so while it is open a screen
// reader finds only that control and its menu. Returns the widgets it covered (those covered
// already are left to whoever covered them), for `uncoverForReaders` when the menu closes.
QList<QPointer<QWidget>> coverAllButForReaders(QWidget* kept);
void uncoverForReaders(const QList<QPointer<QWidget>>& covered);

// The texts a row widget shows (its visible labels and buttons, in reading order) joined into
// one name, for rows that have no name of their own.
QString visibleTextsOf(QWidget* row);

// The comma and space that join the parts of a composed name in the display language: the
// Arabic comma where the language is written in Arabic script, the Latin one elsewhere.
QString spokenSeparator();

// The parts of a composed name (a row's texts, a field's owner and caption) read as one: joined
// by the spoken separator, empty parts left out, and cleared of the marks that only steer drawing.
QString spokenJoin(const QStringList& parts);

// `text` as a screen reader should get it: without the invisible marks that set the direction of
// a drawn line (isolates, embeddings, overrides, the left-to-right, right-to-left and Arabic
// letter marks). They keep a code or a figure in place on screen; a reader either spells them
// out or stumbles on them.
QString spokenText(const QString& text);

}  // namespace toolkit
