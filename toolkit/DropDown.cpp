#include "toolkit/DropDown.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/AccessibleValueText.h"
#include "toolkit/ClippedWidgetNode.h"
#include "toolkit/ElidedLine.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Icons.h"
#include "toolkit/Theme.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace toolkit {

namespace {
constexpr int kArrow = 24;
constexpr int kMinHeight = 40;

// Qt's own node of a combo box takes the chosen text as its name on some systems, so a screen
// reader would hear "Dollar" where the box is "Currency": the name stays the label, the chosen
// text is the value.
class DropDownNode : public ClippedWidgetNode, public AccessibleValueText {
public:
    explicit DropDownNode(DropDown* box) : ClippedWidgetNode(box, QAccessible::ComboBox) {}

    DropDown* box() const { return static_cast<DropDown*>(widget()); }
    // As said: a label may carry marks that only steer how it is drawn (a dialling code kept
    // left to right in an Arabic list).
    QString valueText() const override { return box()->currentIndex() >= 0 ? spokenText(box()->currentText()) : QString(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return box()->accessibleName().isEmpty() ? box()->label() : box()->accessibleName();
        case QAccessible::Value:
            return valueText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ClippedWidgetNode::state();
        s.hasPopup = true;
        s.expandable = true;
        const bool open = box()->view()->isVisible();
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
    }
};

QAccessibleInterface* dropDownNodeFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<DropDown*>(object))
        return new DropDownNode(box);
    return nullptr;
}

// The open list's items as a screen reader gets them: named by their text, each at the place it
// shows; a click on one chooses it.
void readListItems(DropDown* box)
{
    QAbstractItemView* list = box->view();
    const QPointer<DropDown> owner(box);
    AccessibleItems items = listViewItems(list, [owner] { return owner ? owner->modelColumn() : 0; });
    // As a click on the row does: it is chosen and the list closes.
    items.press = [owner](int row) {
        if (!owner)
            return;
        owner->setCurrentIndex(row);
        owner->hidePopup();
        emit owner->activated(row);
    };
    setAccessibleItems(list, std::move(items));
}
}  // namespace

DropDown::DropDown(QWidget* parent) : QComboBox(parent), m_arrowColor(QColor(0, 0, 0, 138))
{
    static const bool nodes = [] {
        QAccessible::installFactory(dropDownNodeFactory);
        return true;
    }();
    Q_UNUSED(nodes);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(4);
    view()->setTextElideMode(Qt::ElideRight);
    // By the pixel, so that the row the keys move to can keep the ring's room from the edge.
    view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view()->installEventFilter(this);
    readListItems(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { emit changed(itemData(index)); });
}

void DropDown::setItems(const std::vector<DropDownItem>& items)
{
    const QVariant keep = value();
    const QSignalBlocker block(this);
    clear();
    for (const DropDownItem& item : items)
        addItem(item.label, item.value);
    setValue(keep);
}

void DropDown::setValue(const QVariant& value)
{
    const QSignalBlocker block(this);
    setCurrentIndex(value.isValid() ? findData(value) : -1);
    update();
}

QVariant DropDown::value() const
{
    return currentIndex() >= 0 ? currentData() : QVariant();
}

void DropDown::setLabel(const QString& label)
{
    m_label = label;
    setAccessibleName(label);
    setPlaceholderText(label);
    update();
}

void DropDown::setArrowColor(const QColor& color)
{
    m_arrowColor = color;
    update();
}

void DropDown::setUnderlined(bool underlined)
{
    m_underlined = underlined;
    update();
}

void DropDown::setRefusal(const QString& reason)
{
    m_refused = !reason.isEmpty();
    setAccessibleDescription(reason);
    update();
}

QSize DropDown::sizeHint() const
{
    const QFontMetrics fm(font());
    int widest = fm.horizontalAdvance(m_label);
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
    return {std::min(widest, 400) + kArrow + 12, std::max(kMinHeight, fm.height() + 16)};
}

QSize DropDown::minimumSizeHint() const
{
    return {kArrow + 40, std::max(kMinHeight, QFontMetrics(font()).height() + 16)};
}

void DropDown::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void DropDown::setShownText(std::function<QString(const QString&)> shown)
{
    m_shown = std::move(shown);
    update();
}

void DropDown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Arrow at the trailing end; visualRect mirrors it for right-to-left layouts.
    const QRect arrowBox = QStyle::visualRect(layoutDirection(), rect(),
                                              QRect(width() - kArrow - 2, (height() - kArrow) / 2, kArrow, kArrow));
    const QRect textBox = QStyle::visualRect(layoutDirection(), rect(), QRect(4, 0, width() - kArrow - 10, height()));
    const bool chosen = currentIndex() >= 0;
    const QString shown = chosen ? (m_shown ? m_shown(currentText()) : currentText()) : m_label;
    QColor textColor = palette().color(QPalette::WindowText);
    if (!chosen || !enabled)
        textColor = Theme::secondaryText();
    p.setPen(textColor);
    drawElidedLine(p, textBox, shown, layoutDirection());
    QColor arrow = enabled ? m_arrowColor : Theme::disabledText();
    p.drawPixmap(arrowBox, Icons::dropDown(arrow).pixmap(QSize(kArrow, kArrow), devicePixelRatioF()));
    const bool focused = hasFocus() && enabled;
    if (m_underlined) {
        // The keyboard's box is rung as every other control is: a thicker blue underline alone
        // hardly stands out from the thin grey one. A refused box is rung however the focus came
        // (the form sent the user there).
        const bool ringed = enabled && FocusRing::shows(this) && (m_focusMovedHere || m_refused);
        const bool thick = (focused && !ringed) || m_refused;
        const int thickness = thick ? 2 : 1;
        // The error red of the forms' fields for a refused choice.
        const QColor line = m_refused ? QColor(0xFFFE5E5E) : thick ? Theme::brand() : Theme::underline();
        p.fillRect(QRect(0, height() - thickness, width(), thickness), line);
        // Above the line, which stays in sight (red on a refused box).
        if (ringed)
            FocusRing::paint(p, QRect(0, 0, width(), height() - thickness), FocusRing::backgroundOf(this));
    } else if (focused && m_focusMovedHere) {
        FocusRing::paint(p, rect());
    }
}

namespace {
// A window hands its focus widget the focus when it opens or comes back, and a list closing hands
// it back to the box: neither is the user moving to the box.
bool movedByUser(const QFocusEvent* event)
{
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}
}  // namespace

void DropDown::focusInEvent(QFocusEvent* event)
{
    // A window that opens on a box does not ring it over the box's text before the user went
    // there; a box rung before the window was left is rung again when it comes back.
    if (movedByUser(event))
        m_focusMovedHere = true;
    QComboBox::focusInEvent(event);
    update();
}

void DropDown::focusOutEvent(QFocusEvent* event)
{
    // The box's own open list taking the keys is no move away from the box: the keyboard comes
    // back to it with the choice, and the box is rung at once.
    if (movedByUser(event) && !view()->isVisible())
        m_focusMovedHere = false;
    QComboBox::focusOutEvent(event);
    update();
}

void DropDown::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter open the list as Space does (a closed combo box leaves them to the window,
    // where they would press the form's button instead). Held down, the key opens it once.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !isEditable()) {
        if (!event->isAutoRepeat() && !view()->isVisible())
            showPopup();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDown::showPopup()
{
    // The list, and the window it opens in (the root a reader finds when the list opens), are
    // the box's, not nameless ones.
    const QString name = accessibleName().isEmpty() ? m_label : accessibleName();
    view()->setAccessibleName(name);
    if (QWidget* frame = view()->window(); frame != view() && frame != window())
        frame->setAccessibleName(name);
    QComboBox::showPopup();
    connect(view()->selectionModel(), &QItemSelectionModel::currentChanged, this, &DropDown::showKeysRowWhole, Qt::UniqueConnection);
    markCurrentItem();
    QWidget* popup = view()->window();
    const QWidget* host = window();
    // A box that is a window of its own has no window around it to keep the list in: squeezed
    // into the box's own height the list would hide its rows.
    if (!popup || popup == host || host == this || !popup->isVisible())
        return;
    // The style lays the list over the box with the chosen item on it, which may be anywhere up
    // to the window's top, over its title bar.
    m_popupHeight = popup->height();
    placePopup(popup->geometry(), !m_listOverBox);
    m_popupOffset = popup->geometry().topLeft() - mapToGlobal(QPoint(0, 0));
    m_popupWidth = popup->width();
    followBox(true);
    // The open list is a window of its own, outside the popups the navigator covers the page
    // for: while it shows, a reader finds the list and its box, not the form under it.
    if (m_coveredForReaders.isEmpty())
        m_coveredForReaders = coverAllButForReaders(this);
    popup->installEventFilter(this);
}

void DropDown::uncoverForReadersNow()
{
    uncoverForReaders(m_coveredForReaders);
    m_coveredForReaders.clear();
}

// A box dropped with its list open (its page rebuilt for a new window size) gives the form back.
DropDown::~DropDown()
{
    uncoverForReadersNow();
}

void DropDown::markCurrentItem()
{
    // With nothing chosen the list still puts the keys on its first item (Return takes it), but
    // draws it as any other until an arrow moves: it is drawn chosen from the start.
    QAbstractItemView* list = view();
    QModelIndex current = list->currentIndex();
    for (int row = 0; !current.isValid() && row < count(); ++row) {
        const QModelIndex item = model()->index(row, modelColumn(), rootModelIndex());
        if (item.flags() & Qt::ItemIsEnabled)
            current = item;
    }
    if (current.isValid() && !list->selectionModel()->isSelected(current))
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

// The row the keys moved to shows whole, with the ring's room from the list's edge. The list
// scrolls to the row before the arrows at its top and bottom come or go with the scroll, and an
// arrow takes its height from the list: a row scrolled flush to the edge ends partly under it.
// So the row is measured again once the arrows have settled. A row the pointer moved to is left
// where it is: the list does not move under the pointer.
void DropDown::showKeysRowWhole()
{
    QAbstractItemView* list = view();
    const QModelIndex current = list->currentIndex();
    if (!m_keysOnList || !current.isValid() || !list->isVisible())
        return;
    const int clearance = FocusRing::viewClearance;
    QScrollBar* bar = list->verticalScrollBar();
    // Each scroll may show or hide an arrow, which moves the rows again: a few passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        const QRect row = list->visualRect(current);
        const int room = list->viewport()->height();
        int by = 0;
        if (row.top() < clearance)
            by = row.top() - clearance;
        else if (row.top() + row.height() + clearance > room)
            by = std::min(row.top() + row.height() + clearance - room, row.top() - clearance);
        const int before = bar->value();
        bar->setValue(before + by);
        if (bar->value() == before)
            return;
    }
}

void DropDown::hidePopup()
{
    followBox(false);
    QComboBox::hidePopup();
    uncoverForReadersNow();
}

// Puts the list at `r`, moved (and cut) into the window that holds the box where it would lie
// partly off it; `besideBox` drops it below the box, or raises it above where it fits only there.
void DropDown::placePopup(QRect r, bool besideBox)
{
    QWidget* popup = view()->window();
    const QWidget* host = window();
    const QRect area(host->mapToGlobal(QPoint(0, 0)), host->size());
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    if (besideBox || !area.contains(r)) {
        r.setWidth(std::min(r.width(), area.width()));
        r.setHeight(std::min(r.height(), area.height()));
        const int roomBelow = area.bottom() - box.bottom();
        const int roomAbove = box.top() - area.top();
        // Under the box where the list fits there, else over it, else as low as the window
        // allows (beside the box: cut to the larger room, where it scrolls); across, as near
        // the box's own place as the window allows.
        if (r.height() <= roomBelow) {
            r.moveTop(box.bottom() + 1);
        } else if (r.height() <= roomAbove) {
            r.moveBottom(box.top() - 1);
        } else if (besideBox && roomBelow >= roomAbove) {
            r.setHeight(roomBelow);
            r.moveTop(box.bottom() + 1);
        } else if (besideBox) {
            r.setHeight(roomAbove);
            r.moveBottom(box.top() - 1);
        } else {
            r.moveBottom(area.bottom());
        }
        r.moveLeft(std::clamp(r.left(), area.left(), area.right() + 1 - r.width()));
    }
    if (popup->geometry() != r) {
        const bool cut = r.height() < popup->height();
        popup->setGeometry(r);
        if (cut && view()->currentIndex().isValid())
            view()->scrollTo(view()->currentIndex());
    }
}

void DropDown::followBox(bool follow)
{
    for (const QPointer<QWidget>& w : std::as_const(m_followed)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_followed.clear();
    if (!follow)
        return;
    // The box moves when any widget it lies in moves or changes size, up to its window.
    for (QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_followed.append(w);
    }
}

bool DropDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()) {
        if (event->type() == QEvent::KeyPress)
            m_keysOnList = true;
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::Hide)
            m_keysOnList = false;
    }
    if (event->type() == QEvent::Hide && watched == view()->window())
        uncoverForReadersNow();  // closed by a click elsewhere as well as through hidePopup
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_followed.contains(qobject_cast<QWidget*>(watched))) {
        QWidget* popup = view()->window();
        if (!popup || !popup->isVisible()) {
            followBox(false);  // closed without passing here (a click elsewhere)
        } else {
            // The list keeps its place by the box, and its width and height as opened, as far as
            // the window allows, by the rules of a list just opened: one that drops below its box
            // stays beside it when the window shrinks, cut to the room there, rather than over it.
            const QRect r(mapToGlobal(QPoint(0, 0)) + m_popupOffset, QSize(std::max(m_popupWidth, width()), m_popupHeight));
            placePopup(r, !m_listOverBox);
        }
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace toolkit
