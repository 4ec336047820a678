#include "toolkit/AccessibleItems.h"
#include "toolkit/AccessibleValueText.h"
#include "toolkit/ClippedWidgetNode.h"
#include "toolkit/ListAccessible.h"
#include "toolkit/ListContainer.h"
#include "toolkit/Navigator.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

namespace {

const char* const kDecorativeProperty = "toolkitDecorative";
const char* const kListRowProperty = "toolkitListRow";
const char* const kListRowPartProperty = "toolkitListRowPart";
const char* const kListHeadingProperty = "toolkitListHeading";
const char* const kDecorationWatchedProperty = "toolkitDecorationWatched";
const char* const kHandsFocusOnProperty = "toolkitHandsFocusOn";
const char* const kCoveredProperty = "toolkitCoveredForReaders";

QHash<const QObject*, AccessibleRole>& roleRegistry()
{
    static QHash<const QObject*, AccessibleRole> roles;
    return roles;
}

bool isDecorative(const QWidget* w)
{
    return w->property(kDecorativeProperty).toBool();
}

// Under an open dialog or menu: out of the tree for now.
bool isCovered(const QWidget* w)
{
    return w->property(kCoveredProperty).toBool();
}

// Whether a child of `w` is, or has been, left out of the tree (its node must be one that leaves
// it out).
bool holdsDecoration(const QWidget* w)
{
    for (const QObject* o : w->children())
        if (o->isWidgetType()
            && (isDecorative(static_cast<const QWidget*>(o)) || o->property(kCoveredProperty).isValid()))
            return true;
    return false;
}

ListContainer* listOfRow(const QWidget* row)
{
    if (!row->property(kListRowProperty).toBool() || !row->parentWidget())
        return nullptr;
    return qobject_cast<ListContainer*>(row->parentWidget()->parentWidget());
}

// A row of a list that heads the rows after it: read, never chosen or pressed.
bool isListHeading(const QWidget* row)
{
    return row->property(kListHeadingProperty).toBool();
}

// The list whose row holds `part`, a part the keys stop on.
ListContainer* listOfPart(const QWidget* part)
{
    if (!part->property(kListRowPartProperty).toBool())
        return nullptr;
    for (const QWidget* w = part->parentWidget(); w; w = w->parentWidget())
        if (w->property(kListRowProperty).toBool())
            return listOfRow(w);
    return nullptr;
}

// The view of a scroll area. The area hands it its focus (the view's focus proxy is the area), so
// Qt's node would report the view focused whenever the area is: two focused nodes, one of them an
// unnamed filler. The view gets a node of ours, which reports the focus only where the keys are.
bool isScrollView(const QWidget* w)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
    return area && area->viewport() == w;
}

// A list or menu that opens as a window of its own over the widget that opened it.
bool isOpenPopupOf(const QWidget* child)
{
    return child->windowType() == Qt::Popup && child->isVisible() && child->parentWidget();
}

bool hasOpenPopup(const QWidget* w)
{
    for (const QObject* o : w->children())
        if (o->isWidgetType() && isOpenPopupOf(static_cast<const QWidget*>(o)))
            return true;
    return false;
}

// The tree's children of a widget: its child widgets less the decorative ones and other windows,
// except a popup it has open, which screen readers find under it (the application's own list of
// windows leaves popups out).
QList<QWidget*> readableChildren(const QWidget* w)
{
    QList<QWidget*> out;
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && (!child->isWindow() || isOpenPopupOf(child)) && !isDecorative(child) && !isCovered(child))
            out << child;
    }
    return out;
}

// Whether `w` (of class `className`) is read through a node of ours rather than Qt's own. A
// control of Qt's (a button, a field) keeps its own node, with its role, actions and text, once
// it is no longer covered: ours would read it as a nameless filler ever after.
bool needsOwnNode(const QWidget* w, const QString& className)
{
    if (roleRegistry().contains(w) || w->property(kListRowProperty).toBool() || w->property(kListRowPartProperty).toBool()
        || w->property(kHandsFocusOnProperty).toBool() || isCovered(w))
        return true;
    const bool plain = className == QLatin1String("QWidget") || className == QLatin1String("QFrame");
    return plain && (w->property(kCoveredProperty).isValid() || holdsDecoration(w) || isScrollView(w));
}

// A widget's node that leaves its decorative children out and, where the screen said so, has a
// role, a tick and a press action of its own. A row of a list is also selectable, and the list's
// current row is selected (and focused while the list has the focus). A scroll area's view leaves
// the focus to its area, as every holder leaves it to the control that takes the keys.
class ReadableWidgetNode : public ClippedWidgetNode, public AccessibleValueText {
public:
    ReadableWidgetNode(QWidget* w, QAccessible::Role role) : ClippedWidgetNode(w, role) {}

    QString valueText() const override
    {
        auto it = roleRegistry().constFind(object());
        return it != roleRegistry().constEnd() && it->value ? it->value() : QString();
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            auto it = roleRegistry().constFind(object());
            if (it != roleRegistry().constEnd() && it->value)
                return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override
    {
        auto it = roleRegistry().constFind(object());
        if (it != roleRegistry().constEnd())
            return it->role;
        if (listOfRow(widget()) && isListHeading(widget()))
            return QAccessible::Heading;
        return listOfRow(widget()) || listOfPart(widget()) ? QAccessible::ListItem : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override
    {
        auto it = roleRegistry().constFind(object());
        const bool holdsValue = it != roleRegistry().constEnd() && it->value;
        if (t == QAccessible::Value && holdsValue)
            return it->value();
        QString s = QAccessibleWidget::text(t);
        // A control named by its field's caption is read with what it holds after the caption:
        // a reader speaks a button's name and role, never its value or its text.
        if (t == QAccessible::Name && holdsValue && !s.isEmpty())
            return spokenJoin({s, it->value()});
        // A button keeps the name its text gives it.
        if (t != QAccessible::Name || !s.isEmpty())
            return s;
        if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            return QString(button->text()).remove(QLatin1Char('&'));
        if (auto* label = qobject_cast<QLabel*>(widget()))
            return label->text();
        return s;
    }
    QAccessibleInterface* parent() const override
    {
        if (ListContainer* list = listOfRow(widget()))
            return QAccessible::queryAccessibleInterface(list);
        if (widget()->windowType() == Qt::Popup && widget()->parentWidget())
            return QAccessible::queryAccessibleInterface(widget()->parentWidget());
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return int(readableChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = readableChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        return int(readableChildren(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ClippedWidgetNode::state();
        // A widget counts as having the focus when its focus proxy has it; only the control that
        // takes the keys is the focused node.
        if (s.focused && QApplication::focusWidget() != widget())
            s.focused = false;
        // Qt leaves the keyboard's widget as it was while a menu it opened is up: the keys are
        // the menu's then, and the menu's highlighted item is the focused node.
        if (s.focused && hasOpenPopup(widget()))
            s.focused = false;
        if (isCovered(widget())) {
            s.invisible = true;
            s.focusable = false;
            s.focused = false;
        }
        if (ListContainer* list = listOfRow(widget())) {
            // Rows of a list the keyboard never enters (a page laid out as a list) are read, not
            // chosen.
            const bool choosable = (list->focusPolicy() & Qt::TabFocus) && !isListHeading(widget());
            s.selectable = choosable;
            s.focusable = choosable;
            const bool current = choosable && list->currentRow() >= 0 && list->rowWidget(list->currentRow()) == widget();
            s.selected = current;
            s.focused = current && list->hasFocus() && list->currentPart() < 0;
        } else if (ListContainer* partOf = listOfPart(widget())) {
            const bool choosable = partOf->focusPolicy() & Qt::TabFocus;
            s.selectable = choosable;
            s.focusable = choosable;
            const bool current = partOf->currentPartWidget() == widget();
            s.selected = current;
            s.focused = current && partOf->hasFocus();
        }
        auto it = roleRegistry().constFind(object());
        if (it != roleRegistry().constEnd() && it->checked) {
            if (const std::optional<bool> ticked = it->checked()) {
                s.checkable = true;
                s.checked = *ticked;
            }
        }
        if (it != roleRegistry().constEnd() && it->selected) {
            if (const std::optional<bool> chosen = it->selected()) {
                s.selectable = true;
                s.selected = *chosen;
            }
        }
        // A dialog open over the page holds the keyboard: nothing under it takes keys until it
        // closes.
        if (it != roleRegistry().constEnd() && it->role == QAccessible::Dialog && Navigator::instance().isTopPopup(widget()))
            s.modal = true;
        // A menu button opens a menu: readers say so before it is pressed.
        if (it != roleRegistry().constEnd() && it->role == QAccessible::ButtonMenu)
            s.hasPopup = true;
        if (it != roleRegistry().constEnd() && it->expanded) {
            if (const std::optional<bool> open = it->expanded()) {
                s.expandable = true;
                s.expanded = *open;
                s.collapsed = !*open;
            }
        }
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (canPress() && !names.contains(pressAction()))
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !canPress())
            return QAccessibleWidget::doAction(name);
        auto it = roleRegistry().constFind(object());
        if (it != roleRegistry().constEnd() && it->press)
            return it->press();
        if (auto* button = qobject_cast<QAbstractButton*>(widget()))
            return button->click();
        if (ListContainer* list = listOfRow(widget()); list && !isListHeading(widget())) {
            const int row = list->rowOfWidget(widget());
            if (row >= 0)
                emit list->rowActivated(row);
        }
    }

private:
    bool canPress() const
    {
        auto it = roleRegistry().constFind(object());
        if (it != roleRegistry().constEnd() && it->press)
            return true;
        if (qobject_cast<QAbstractButton*>(widget()))
            return true;
        const ListContainer* list = listOfRow(widget());
        return list && list->rowsOpen() && !isListHeading(widget());
    }
};

// A list of widget rows: the rows on screen in the order shown (the pool keeps its widgets in
// any order), with the pull indicator before them and the footer, the empty picture and the
// scroll bar after them.
class ListRowsNode : public ClippedWidgetNode {
public:
    explicit ListRowsNode(ListContainer* list) : ClippedWidgetNode(list, QAccessible::List) {}

    ListContainer* list() const { return static_cast<ListContainer*>(widget()); }
    QList<QWidget*> items() const
    {
        QList<QWidget*> rows;
        QList<QWidget*> others;
        for (QObject* o : list()->viewport()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisibleTo(list()) || isDecorative(w))
                continue;
            if (w->property(kListRowProperty).toBool())
                rows << w;
            else if (w->objectName() == QLatin1String("refreshHeader"))
                others.prepend(w);
            else
                others << w;
        }
        std::sort(rows.begin(), rows.end(), [this](QWidget* a, QWidget* b) {
            return list()->rowOfWidget(a) < list()->rowOfWidget(b);
        });
        QList<QWidget*> out;
        if (!others.isEmpty() && others.first()->objectName() == QLatin1String("refreshHeader"))
            out << others.takeFirst();
        out << rows << others;
        if (list()->verticalScrollBar()->isVisibleTo(list()))
            out << list()->verticalScrollBar();
        return out;
    }
    int childCount() const override { return int(items().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> all = items();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object())
            return -1;
        return int(items().indexOf(qobject_cast<QWidget*>(child->object())));
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* w : items()) {
            const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            if (r.contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        QWidget* row = list()->hasFocus() ? list()->rowWidget(list()->currentRow()) : nullptr;
        if (QWidget* part = row ? list()->currentPartWidget() : nullptr)
            return QAccessible::queryAccessibleInterface(part);
        return row ? QAccessible::queryAccessibleInterface(row) : QAccessibleWidget::focusChild();
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ClippedWidgetNode::state();
        s.focusable = list()->focusPolicy() & Qt::TabFocus;
        // The row (or the part of it) the keys are on is the focused node; the list is, only
        // while it has no row to be on.
        if (s.focused && list()->rowWidget(list()->currentRow()))
            s.focused = false;
        return s;
    }
};

QAccessibleInterface* widgetNodeFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (auto* list = qobject_cast<ListContainer*>(w))
        return new ListRowsNode(list);
    const bool plain = className == QLatin1String("QWidget") || className == QLatin1String("QFrame");
    const QAccessible::Role base = className == QLatin1String("QFrame") ? QAccessible::Border : QAccessible::Client;
    if (needsOwnNode(w, className))
        return new ReadableWidgetNode(w, base);
    // Qt gives any other plain widget (a section, a row of a form, a class of ours drawn on a
    // plain widget) its public node with the same role: ours is that one, placed where it shows.
    if (plain && !hasAccessibleItems(w))
        return new ClippedWidgetNode(w, base);
    return nullptr;
}

void installWidgetNodeFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(widgetNodeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// A node made before the widget was known here (its name was set first) is dropped, so the next
// question gets one from the factory above.
void dropStaleNode(QWidget* w)
{
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(w);
        existing && !dynamic_cast<ReadableWidgetNode*>(existing) && !dynamic_cast<ListRowsNode*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

// Watches a decorative widget for a new parent, whose node must then leave it out.
class DecorationParentWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ParentChange || !watched->isWidgetType())
            return false;
        if (QWidget* parent = static_cast<QWidget*>(watched)->parentWidget())
            dropStaleNode(parent);
        return false;
    }
};

}  // namespace

void setAccessibleRole(QWidget* widget, AccessibleRole role)
{
    installWidgetNodeFactory();
    const bool known = roleRegistry().contains(widget);
    roleRegistry().insert(widget, std::move(role));
    dropStaleNode(widget);
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { roleRegistry().remove(widget); });
}

void handFocusTo(QWidget* holder, QWidget* control)
{
    installWidgetNodeFactory();
    holder->setFocusProxy(control);
    if (holder->property(kHandsFocusOnProperty).toBool())
        return;
    holder->setProperty(kHandsFocusOnProperty, true);
    dropStaleNode(holder);
}

void setCoveredForReaders(QWidget* widget, bool covered)
{
    const QVariant was = widget->property(kCoveredProperty);
    if (was.toBool() == covered && (was.isValid() || !covered))
        return;
    installWidgetNodeFactory();
    const bool firstTime = !was.isValid();
    widget->setProperty(kCoveredProperty, covered);
    if (firstTime) {
        if (QWidget* parent = widget->parentWidget())
            dropStaleNode(parent);
    }
    // Covered, the widget reports itself invisible through a node of ours; uncovered, a control
    // of Qt's gets its own node back.
    if (covered)
        dropStaleNode(widget);
    else if (QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(widget);
             ours && dynamic_cast<ReadableWidgetNode*>(ours) && !needsOwnNode(widget, QString::fromLatin1(widget->metaObject()->className())))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(ours));
    if (!widget->isVisible())
        return;  // a hidden widget is out of sight already; showing it tells readers so
    QAccessibleEvent event(widget, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

QList<QPointer<QWidget>> coverAllButForReaders(QWidget* kept)
{
    QList<QPointer<QWidget>> covered;
    for (QWidget* w = kept; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        for (QObject* o : w->parentWidget()->children()) {
            auto* sibling = qobject_cast<QWidget*>(o);
            if (!sibling || sibling == w || sibling->isWindow() || isCovered(sibling))
                continue;
            setCoveredForReaders(sibling, true);
            covered << sibling;
        }
    }
    return covered;
}

void uncoverForReaders(const QList<QPointer<QWidget>>& covered)
{
    for (const QPointer<QWidget>& widget : covered)
        if (widget)
            setCoveredForReaders(widget, false);
}

void reportCheckedChanged(QWidget* widget)
{
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void reportValueChanged(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    if (!node)
        return;
    QAccessibleValueChangeEvent event(widget, node->text(QAccessible::Value));
    QAccessible::updateAccessibility(&event);
    // The value is read in the name as well.
    if (auto it = roleRegistry().constFind(widget); it != roleRegistry().constEnd() && it->value) {
        QAccessibleEvent renamed(widget, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void reportExpandedChanged(QWidget* widget)
{
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void reportSelectedChanged(QWidget* widget)
{
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

void setDecorative(QWidget* widget)
{
    installWidgetNodeFactory();
    widget->setProperty(kDecorativeProperty, true);
    if (!widget->property(kDecorationWatchedProperty).toBool()) {
        widget->setProperty(kDecorationWatchedProperty, true);
        widget->installEventFilter(new DecorationParentWatch(widget));
    }
    if (QWidget* parent = widget->parentWidget())
        dropStaleNode(parent);
}

void setDecorative(QWidget* widget, bool decorative)
{
    if (decorative) {
        setDecorative(widget);
        return;
    }
    if (!isDecorative(widget))
        return;
    widget->setProperty(kDecorativeProperty, false);
    if (QWidget* parent = widget->parentWidget())
        dropStaleNode(parent);
}

void reportCurrentItem(QWidget* widget, int index)
{
    if (!widget->hasFocus() || index < 0)
        return;
    if (auto* list = qobject_cast<ListContainer*>(widget)) {
        if (QWidget* part = index == list->currentRow() ? list->currentPartWidget() : nullptr) {
            QAccessibleEvent event(part, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        } else if (QWidget* row = list->rowWidget(index)) {
            QAccessibleEvent event(row, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
        return;
    }
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void prepareListAccessible(ListContainer* list)
{
    installWidgetNodeFactory();
    dropStaleNode(list);
}

void markListRow(QWidget* row)
{
    row->setProperty(kListRowProperty, true);
    dropStaleNode(row);
}

void markListHeading(QWidget* row)
{
    row->setProperty(kListHeadingProperty, true);
    dropStaleNode(row);
}

void markListRowPart(QWidget* part)
{
    if (part->property(kListRowPartProperty).toBool())
        return;
    part->setProperty(kListRowPartProperty, true);
    dropStaleNode(part);
}

}  // namespace toolkit
