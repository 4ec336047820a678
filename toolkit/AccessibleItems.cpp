#include "toolkit/AccessibleItems.h"

#include "toolkit/ClippedWidgetNode.h"
#include "toolkit/Translations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

QHash<const QObject*, AccessibleItems>& registry()
{
    static QHash<const QObject*, AccessibleItems> items;
    return items;
}

class ItemsNode;

// One painted item: a node without an object of its own, owned by its widget's node.
class ItemNode : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemNode(ItemsNode* parent, int index) : m_parent(parent), m_index(index) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessibleItems* items() const;
    ItemsNode* m_parent;
    int m_index;
};

// The widget's node: its own role and name, and one child node per item.
class ItemsNode : public ClippedWidgetNode {
public:
    explicit ItemsNode(QWidget* widget) : ClippedWidgetNode(widget, registry().value(widget).role) {}
    ~ItemsNode() override
    {
        for (QAccessible::Id id : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    const AccessibleItems* items() const
    {
        auto it = registry().constFind(object());
        return it == registry().constEnd() ? nullptr : &*it;
    }
    int count() const
    {
        const AccessibleItems* i = items();
        return i && i->count ? i->count() : 0;
    }
    int childCount() const override { return count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= count())
            return nullptr;
        while (int(m_children.size()) <= index) {
            auto* node = new ItemNode(const_cast<ItemsNode*>(this), int(m_children.size()));
            m_children.push_back(QAccessible::registerAccessibleInterface(node));
        }
        return QAccessible::accessibleInterface(m_children[std::size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (QAccessible::accessibleInterface(m_children[i]) == child)
                return int(i) < count() ? int(i) : -1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < count(); ++i) {
            QAccessibleInterface* c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ClippedWidgetNode::state();
        if (const AccessibleItems* i = items(); i && i->selected)
            s.multiSelectable = true;  // a span of items may be chosen at once
        // The item the keyboard is on is the focused node, not the widget around it.
        if (s.focused && currentItem() >= 0)
            s.focused = false;
        return s;
    }
    bool widgetHasFocus() const { return widget()->hasFocus(); }
    using QAccessibleWidget::widget;
    // The item the keyboard is on while the widget has the focus, -1 for none.
    int currentItem() const
    {
        const AccessibleItems* i = items();
        const int at = i && i->current && widget()->hasFocus() ? i->current() : -1;
        return at >= 0 && at < count() ? at : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int at = currentItem();
        return at >= 0 ? child(at) : QAccessibleWidget::focusChild();
    }
    // The item's place on screen: the part of it the widget shows, nothing for an item scrolled
    // out of sight. A reader that took the whole item's place would point far past the list.
    QRect itemRect(int index) const
    {
        const AccessibleItems* i = items();
        const QWidget* w = widget();
        const QRect local = i && i->rect ? i->rect(index) : w->rect();
        if (local.isEmpty())
            return QRect();
        QRect shown = shownPartOf(w, local);
        // The items of a scroll area show in its view only.
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
            shown &= QRect(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        return shown.isEmpty() ? QRect() : shown;
    }
    // Whether any of the item is in sight.
    bool itemShows(int index) const { return widget()->isVisible() && !itemRect(index).isEmpty(); }

private:
    mutable std::vector<QAccessible::Id> m_children;
};

bool ItemNode::isValid() const
{
    return m_parent->isValid() && m_index < m_parent->count();
}
QWindow* ItemNode::window() const
{
    return m_parent->window();
}
QAccessibleInterface* ItemNode::parent() const
{
    return m_parent;
}
const AccessibleItems* ItemNode::items() const
{
    return m_parent->items();
}
QAccessible::State ItemNode::state() const
{
    QAccessible::State s;
    s.invisible = !isValid();
    const AccessibleItems* i = items();
    if (!i || !isValid())
        return s;
    // An item scrolled out of the list, or of the page around it, is not on screen.
    if (!m_parent->itemShows(m_index)) {
        s.invisible = true;
        s.offscreen = true;
    }
    if (i->current) {
        // Only where Tab stops: the items of a part the keyboard passes by are not its to focus.
        s.focusable = (m_parent->widget()->focusPolicy() & Qt::TabFocus) != 0;
        s.selectable = true;
        const bool current = i->current() == m_index;
        s.selected = current;
        s.focused = current && m_parent->widgetHasFocus();
    }
    if (i->selected) {
        s.selectable = true;
        s.selected = i->selected(m_index);
    }
    if (i->checked) {
        if (const std::optional<bool> ticked = i->checked(m_index)) {
            s.checkable = true;
            s.checked = *ticked;
        }
    }
    if (i->enabled && !i->enabled(m_index)) {
        s.disabled = true;
        s.focusable = false;
        s.selectable = false;
    }
    return s;
}
QString ItemNode::text(QAccessible::Text t) const
{
    const AccessibleItems* i = items();
    if (t != QAccessible::Name || !i || !i->name || !isValid())
        return QString();
    return i->name(m_index);
}
QRect ItemNode::rect() const
{
    return isValid() ? m_parent->itemRect(m_index) : QRect();
}
QAccessible::Role ItemNode::role() const
{
    const AccessibleItems* i = items();
    return i ? i->itemRole : QAccessible::ListItem;
}
QStringList ItemNode::actionNames() const
{
    const AccessibleItems* i = items();
    const bool enabled = !i || !i->enabled || (isValid() && i->enabled(m_index));
    return i && i->press && enabled ? QStringList {pressAction()} : QStringList {};
}
void ItemNode::doAction(const QString& actionName)
{
    const AccessibleItems* i = items();
    if (actionName == pressAction() && i && i->press && isValid() && (!i->enabled || i->enabled(m_index)))
        i->press(m_index);
}

QAccessibleInterface* factory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && registry().contains(object))
        return new ItemsNode(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

void setAccessibleItems(QWidget* widget, AccessibleItems items)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    const bool known = registry().contains(widget);
    registry().insert(widget, std::move(items));
    // A node made for the widget before it had items (its text or name was set first) is
    // dropped, so the next question gets one with the items.
    if (QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
        existing && !dynamic_cast<ItemsNode*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    if (!known)
        QObject::connect(widget, &QObject::destroyed, [widget] { registry().remove(widget); });
}

bool hasAccessibleItems(const QWidget* widget)
{
    return registry().contains(widget);
}

AccessibleItems listViewItems(QAbstractItemView* view, std::function<int()> column)
{
    const auto at = [view, column](int row) {
        return view->model() ? view->model()->index(row, column ? column() : 0, view->rootIndex()) : QModelIndex();
    };
    AccessibleItems items;
    items.role = QAccessible::List;
    items.itemRole = QAccessible::ListItem;
    items.count = [view] { return view->model() ? view->model()->rowCount(view->rootIndex()) : 0; };
    items.name = [at](int row) { return spokenText(at(row).data(Qt::DisplayRole).toString()); };
    // Across, the row is cut to the view: a label wider than the list is cut on screen too, and
    // Qt's own nodes would report such a row past the list and the window.
    items.rect = [view, at](int row) {
        QRect shown = view->visualRect(at(row));
        const QRect port = view->viewport()->rect();
        shown.setLeft(std::max(shown.left(), port.left()));
        shown.setRight(std::min(shown.right(), port.right()));
        return QRect(view->viewport()->mapTo(view, shown.topLeft()), shown.size());
    };
    items.current = [view] { return view->currentIndex().isValid() ? view->currentIndex().row() : -1; };
    items.checked = [at](int row) -> std::optional<bool> {
        const QVariant tick = at(row).data(Qt::CheckStateRole);
        if (!tick.isValid())
            return std::nullopt;
        return tick.toInt() != int(Qt::Unchecked);
    };
    return items;
}

void reportItemSelectedChanged(QWidget* widget, int index)
{
    if (!registry().contains(widget))
        return;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    QAccessibleInterface* item = node ? node->child(index) : nullptr;
    if (!item)
        return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

QString visibleTextsOf(QWidget* row)
{
    QStringList texts;
    for (QWidget* w : row->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(row))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text()) ? label->text()
                                                                                             : QString();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        text = text.trimmed();
        if (!text.isEmpty())
            texts << text;
    }
    return spokenJoin(texts);
}

QString spokenText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool steersDirection = u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
                                     || (u >= 0x2066 && u <= 0x2069);
        if (!steersDirection)
            out += c;
    }
    return out;
}

QString spokenJoin(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (const QString said = spokenText(part).trimmed(); !said.isEmpty())
            kept << said;
    return kept.join(spokenSeparator());
}

QString spokenSeparator()
{
    // The language shown, not the default locale: that one may be swapped for a region writing
    // 0-9, whose script says nothing of the language's punctuation.
    return Translations::instance().locale().script() == QLocale::ArabicScript ? QStringLiteral(u"\u060C ") : QStringLiteral(", ");
}

}  // namespace toolkit
