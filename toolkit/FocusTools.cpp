#include "toolkit/FocusTools.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPointer>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>

#include <utility>

namespace toolkit {

namespace {

// The controls of `group` (itself included) that Tab stops at, in the window's present Tab order.
// A control that hands its focus on to another is left out: Tab stops at the other one.
QList<QWidget*> tabStopsOf(QWidget* group)
{
    QList<QWidget*> stops;
    if (!group)
        return stops;
    const auto stopsHere = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); };
    if (stopsHere(group))
        stops << group;
    for (QWidget* w = group->nextInFocusChain(); w && w != group; w = w->nextInFocusChain()) {
        if (group->isAncestorOf(w) && stopsHere(w))
            stops << w;
    }
    return stops;
}

// The sight a control gave setFocusSight, kept as a child of the control so it goes with it.
class FocusSight : public QObject {
public:
    FocusSight(QWidget* control, std::function<QRect(int)> sight) : QObject(control), sight(std::move(sight)) {}
    std::function<QRect(int)> sight;
};

FocusSight* focusSightOf(const QWidget* control)
{
    for (QObject* child : control->children())
        if (auto* sight = dynamic_cast<FocusSight*>(child))
            return sight;
    return nullptr;
}

// The keys' row a control gave setKeysRow, kept as a child of the control so it goes with it.
class KeysRow : public QObject {
public:
    KeysRow(QWidget* control, std::function<int()> row, std::function<void(int)> moveTo)
        : QObject(control), row(std::move(row)), moveTo(std::move(moveTo))
    {
    }
    std::function<int()> row;
    std::function<void(int)> moveTo;
};

KeysRow* keysRowHolder(const QWidget* control)
{
    for (QObject* child : control->children())
        if (auto* keys = dynamic_cast<KeysRow*>(child))
            return keys;
    return nullptr;
}

// A scroll area that a helper below watches from inside it. A scroll area being destroyed still
// sends events after its own part is gone (its widget part takes the focus away from it and its
// children, and deletes them): a filter or connection that answers them finds a plain widget, whose
// scroll area's members no longer exist. Each use asks for the area anew.
class WatchedArea {
public:
    explicit WatchedArea(QAbstractScrollArea* area) : m_object(area) {}
    // The area, or null once its destruction has gone past the scroll area's own part.
    QAbstractScrollArea* get() const { return qobject_cast<QAbstractScrollArea*>(m_object.data()); }
    bool is(const QObject* object) const { return object && object == m_object.data(); }

private:
    QPointer<QObject> m_object;
};

// The ring around a scrolling page that has the focus: over the page's view, taking no clicks.
class ScrollFocusMark : public QWidget {
public:
    explicit ScrollFocusMark(QAbstractScrollArea* area) : QWidget(area), m_area(area)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        toolkit::setDecorative(this);
        area->installEventFilter(this);
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_area.is(watched)) {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::LayoutRequest:
                follow();
                break;
            default:
                break;
            }
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QAbstractScrollArea* area = m_area.get();
        if (!area || !FocusRing::shows(area))
            return;
        QPainter p(this);
        QWidget* content = area->viewport();
        if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget())
            content = scroll->widget();
        FocusRing::paint(p, rect(), FocusRing::backgroundOf(content));
    }

private:
    void follow()
    {
        QAbstractScrollArea* area = m_area.get();
        if (!area)
            return;
        setGeometry(area->viewport()->geometry());
        setVisible(area->hasFocus());
        raise();
        update();
    }

    WatchedArea m_area;
};

// Return and Enter press the button as Space does: it shows pressed while the key is held and
// clicks when the key is let go. A key that comes before then is never lost: the click happens
// at once and the key goes on to the control that has the keyboard after it (the dialog the
// click opened, for an Esc), as it would have had the click come first.
class ReturnClicks : public QObject {
public:
    explicit ReturnClicks(QAbstractButton* button) : QObject(button), m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The first word of any key: clicking here lets the key itself be delivered, and
            // its shortcuts matched, where the click leaves the keyboard.
            if (m_held && !isReturn(static_cast<QKeyEvent*>(event)))
                finish();
            return false;
        case QEvent::KeyPress:
            return keyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!m_held || !isReturn(key) || key->isAutoRepeat())
                return false;
            finish();
            return true;
        }
        case QEvent::FocusOut:
            // The key's release will go elsewhere: the press it began is not dropped. It clicks
            // once the keyboard has settled where it went, not in the middle of its move.
            if (m_held && m_button->isDown()) {
                m_held = false;
                m_button->setDown(false);
                QMetaObject::invokeMethod(m_button, [button = QPointer<QAbstractButton>(m_button)] {
                    if (button && button->isEnabled() && button->isVisible())
                        button->click();
                }, Qt::QueuedConnection);
            }
            m_held = false;
            return false;
        default:
            return false;
        }
    }

private:
    static bool isReturn(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

    bool keyPressed(QKeyEvent* key)
    {
        if (m_held) {
            // A held key repeats: one click a press, so it does not open a page again and again.
            if (isReturn(key) && key->isAutoRepeat())
                return true;
            // Another key before the release (no word of it came first): click now, then hand
            // the key to whatever has the keyboard after the click.
            finish();
            QWidget* now = QApplication::focusWidget();
            if (now && now != m_button) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                               key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(now, &copy);
                return true;
            }
        }
        if (!isReturn(key))
            return false;
        // Return with Ctrl, Shift or Alt is left to the button's own keys and the form's shortcuts.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat() && m_button->isEnabled()) {
            m_held = true;
            m_button->setDown(true);
        }
        return true;
    }

    void finish()
    {
        m_held = false;
        if (!m_button->isDown()) {
            // Released some other way (the button was disabled meanwhile): nothing to click.
            return;
        }
        m_button->setDown(false);
        if (m_button->isEnabled())
            m_button->click();
    }

    QAbstractButton* m_button;
    bool m_held = false;
};

// A view resized with the window (grown, shrunk, or laid out for another shape) leaves the
// scroll position where it was, which can put the focused control past the view's edge. Once
// the new geometry has settled (the view's resize, then the content's own layout pass, both
// before the deferred call runs), the focused control is brought back into sight, ring and all.
// Later passes of the content's layout bring it back again, until the user scrolls: content
// that grows under a user who scrolled away from the focus is left where they put it.
class FocusAfterResize : public QObject {
public:
    explicit FocusAfterResize(QAbstractScrollArea* area) : QObject(area), m_area(area)
    {
        area->viewport()->installEventFilter(this);
        if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget())
            scroll->widget()->installEventFilter(this);
        const auto userMoved = [this] { m_pending = false; };
        connect(area->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, userMoved);
        connect(area->verticalScrollBar(), &QAbstractSlider::sliderPressed, this, userMoved);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QAbstractScrollArea* area = m_area.get();
        if (!area)
            return false;
        QWidget* viewport = area->viewport();
        if (watched == viewport) {
            if (event->type() == QEvent::Resize) {
                settleLater();
            } else if (event->type() == QEvent::ChildAdded && qobject_cast<QScrollArea*>(area)) {
                // The content set after the area was made: its size follows the window too.
                if (auto* content = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                    content->installEventFilter(this);
            }
        } else if (m_pending && watched->parent() == viewport
                   && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
            // The content's height settles after the view's (wrapped texts measure again).
            settleLater();
        }
        return false;
    }

private:
    void settleLater()
    {
        m_pending = true;
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_queued = false;
            QWidget* focused = QApplication::focusWidget();
            QAbstractScrollArea* area = m_area.get();
            if (focused && area && area->isVisible())
                scrollIntoView(area, focused);
        }, Qt::QueuedConnection);
    }

    WatchedArea m_area;
    bool m_pending = false;
    bool m_queued = false;
};

// Whether `w`, inside `row`, is a stop of Tab's other than `control`: a control inside `control`
// (a field's button) or one that hands its focus on is not.
bool otherStop(const QWidget* w, const QWidget* control, const QWidget* row)
{
    return w != control && !control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
        && w->isEnabled() && w->isVisibleTo(row);
}

// A caption with something to read, shown inside `row`.
bool readableLabel(const QLabel* label, const QWidget* row)
{
    return label->isVisibleTo(row) && !label->text().isEmpty();
}

// The layout, `layout` or one nested in it, that lays `w` out itself.
QLayout* layoutHolding(QLayout* layout, const QWidget* w)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(w)) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layoutHolding(layout->itemAt(i)->layout(), w))
            return inner;
    }
    return nullptr;
}

// The caption laid out just before `unit` among its neighbours (a form that puts a loose caption
// over a field instead of wrapping the two in a row), unless it names another control.
QLabel* captionBefore(const QWidget* unit, const QWidget* control)
{
    const QWidget* holder = unit->parentWidget();
    QLayout* layout = holder ? layoutHolding(holder->layout(), unit) : nullptr;
    const int at = layout ? layout->indexOf(const_cast<QWidget*>(unit)) : -1;
    if (at <= 0)
        return nullptr;
    auto* label = qobject_cast<QLabel*>(layout->itemAt(at - 1)->widget());
    if (!label || !readableLabel(label, holder) || (label->buddy() && label->buddy() != control))
        return nullptr;
    return label;
}

// Where `control` lies in `viewport`, together with what names it: the labels that take it as
// their buddy, and the row that holds it with its caption (the nearest widget around it that
// holds a label and no other Tab stop), or else the caption laid out just before it. A user who
// reaches a field by the keys reads what it asks.
QRect labelledPlace(QWidget* viewport, QWidget* control)
{
    const auto place = [viewport](const QWidget* w) { return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()); };
    QRect shown = place(control);
    // The content of the view is never the row: it holds every control of the page.
    QWidget* content = control;
    while (content->parentWidget() && content->parentWidget() != viewport)
        content = content->parentWidget();
    // The widget around the control, the control itself included, that holds no other stop.
    QWidget* unit = control;
    bool captioned = false;
    for (QWidget* row = control->parentWidget(); row && row != content && row != viewport; row = row->parentWidget()) {
        const QList<QWidget*> inside = row->findChildren<QWidget*>();
        if (std::any_of(inside.cbegin(), inside.cend(), [control, row](const QWidget* w) { return otherStop(w, control, row); }))
            break;
        const QList<QLabel*> labels = row->findChildren<QLabel*>();
        if (std::any_of(labels.cbegin(), labels.cend(), [control, row](const QLabel* l) { return readableLabel(l, row) && !control->isAncestorOf(l); })) {
            shown |= place(row);
            captioned = true;
            break;
        }
        unit = row;
    }
    if (!captioned && unit != content) {
        if (QLabel* caption = captionBefore(unit, control))
            shown |= place(caption);
    }
    for (QLabel* label : content->findChildren<QLabel*>()) {
        if (label->buddy() == control && readableLabel(label, viewport))
            shown |= place(label);
    }
    return shown;
}

// What of `control` has to show in `viewport` while it has the focus, in the view's coordinates,
// with room for its ring around it: a control flush to the view's edge would have its ring
// pressed against that edge, or cut by it. Its focus sight where it has one (the keys' row of a
// long list, with its heading), else the whole control.
QRect ringedPlace(QWidget* viewport, QWidget* control)
{
    const int clearance = FocusRing::viewClearance;
    QRect place(QPoint(0, 0), control->size());
    if (const FocusSight* sight = focusSightOf(control))
        place = sight->sight(std::max(0, viewport->height() - 2 * clearance));
    return place.translated(control->mapTo(viewport, QPoint(0, 0))).adjusted(-clearance, -clearance, clearance, clearance);
}

// How far a scroll bar may move from where it is (in its own units, a pixel each) and still
// leave the span from `start` to `end` (view coordinates along the bar) in a view `room` long:
// the span stays wholly in, or, where it is longer than the view, the view stays wholly on it.
// A span already partly out may come in but goes no further out. `sign` is -1 where a step of
// the bar moves the content the other way (right-to-left content across).
std::pair<int, int> movesKeepingInView(int start, int end, int room, int sign)
{
    // Moving the content back by `e` pixels keeps it in while start - e >= 0 and end - e <= room.
    const int least = std::min({start, end - room, 0});
    const int most = std::max({start, end - room, 0});
    return sign > 0 ? std::pair {least, most} : std::pair {-most, -least};
}

// The keys that scroll a page (the arrows, Page Up and Down, Home and End, which the controls on
// a form leave to the page) scroll it only as far as the control that has the focus stays in
// sight with its ring: past that they do nothing. A line edit ignores Up and Down: left to the
// page, each press would slide the form on while the keys stayed on a field out of sight, where
// typing would replace its text unseen. The area still decides what each key does (a list moves
// its rows); only how far it scrolls while the focus stays put is held back. A page that is
// itself the focus (one to read) scrolls as before.
class KeysKeepFocusInSight : public QObject {
public:
    explicit KeysKeepFocusInSight(QAbstractScrollArea* area) : QObject(area), m_area(area) { area->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_busy || !m_area.is(watched) || event->type() != QEvent::KeyPress)
            return false;
        QAbstractScrollArea* area = m_area.get();
        if (!area)
            return false;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            break;
        default:
            return false;
        }
        QWidget* focused = QApplication::focusWidget();
        QWidget* viewport = area->viewport();
        if (!focused || !viewport->isAncestorOf(focused))
            return false;
        QScrollBar* down = area->verticalScrollBar();
        QScrollBar* across = area->horizontalScrollBar();
        const int downBefore = down->value();
        const int acrossBefore = across->value();
        const QRect place = ringedPlace(viewport, focused);
        {
            // The area's own handling of the key; the event goes no second way round the filters.
            const QScopedValueRollback<bool> busy(m_busy, true);
            static_cast<QObject*>(area)->event(event);
        }
        // A key that moved the focus (a list's next row) is followed by the focus, not held.
        if (QApplication::focusWidget() == focused && viewport->isAncestorOf(focused)) {
            holdBack(down, downBefore, movesKeepingInView(place.top(), place.top() + place.height(), viewport->height(), 1));
            // A scroll area lays right-to-left content out from the bar's far end: a step of
            // the bar moves it right instead of left.
            holdBack(across, acrossBefore,
                     movesKeepingInView(place.left(), place.left() + place.width(), viewport->width(), area->isRightToLeft() ? -1 : 1));
        }
        // Handled here; a key the area ignored still goes on to the page's parents.
        return true;
    }

private:
    static void holdBack(QScrollBar* bar, int before, std::pair<int, int> moves)
    {
        const int move = std::clamp(bar->value() - before, moves.first, moves.second);
        if (bar->value() != before + move)
            bar->setValue(before + move);
    }

    WatchedArea m_area;
    bool m_busy = false;
};

}  // namespace

void scrollIntoView(QAbstractScrollArea* area, QWidget* control)
{
    QWidget* viewport = area->viewport();
    if (!control || !viewport->isAncestorOf(control))
        return;
    const int clearance = FocusRing::viewClearance;
    const int room = viewport->height();
    const QRect ringed = ringedPlace(viewport, control);
    QRect shown = ringed;
    if (!focusSightOf(control)) {
        // The control with its caption where both fit; the control alone where they do not.
        shown = labelledPlace(viewport, control).adjusted(-clearance, -clearance, clearance, clearance) | ringed;
        if (shown.height() > room)
            shown = ringed;
    }
    int by = 0;
    if (shown.top() < 0)
        by = shown.top();
    else if (shown.top() + shown.height() > room)
        // A control taller than the view shows its top.
        by = std::min(shown.top() + shown.height() - room, shown.top());
    if (by != 0)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + by);
}

void setFocusSight(QWidget* control, std::function<QRect(int room)> sight)
{
    if (FocusSight* old = focusSightOf(control))
        delete old;
    new FocusSight(control, std::move(sight));
}

void setKeysRow(QWidget* control, std::function<int()> row, std::function<void(int)> moveTo)
{
    delete keysRowHolder(control);
    new KeysRow(control, std::move(row), std::move(moveTo));
}

int keysRowOf(const QWidget* control)
{
    const KeysRow* keys = control ? keysRowHolder(control) : nullptr;
    return keys ? keys->row() : -1;
}

void moveKeysTo(QWidget* control, int row)
{
    if (KeysRow* keys = control ? keysRowHolder(control) : nullptr)
        keys->moveTo(row);
}

QAbstractScrollArea* scrollAreaAround(const QWidget* control)
{
    for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w); area && area->viewport()->isAncestorOf(control))
            return area;
    }
    return nullptr;
}

void showFocusSight(QWidget* control)
{
    if (QAbstractScrollArea* area = scrollAreaAround(control))
        scrollIntoView(area, control);
}

void keepFocusInView(QAbstractScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [watched = WatchedArea(area)](QWidget*, QWidget* now) {
        if (QAbstractScrollArea* live = watched.get())
            scrollIntoView(live, now);
    });
    new FocusAfterResize(area);
    new KeysKeepFocusInSight(area);
}

void scrollToControls(QAbstractScrollArea* area)
{
    area->setFocusPolicy(Qt::NoFocus);
    keepFocusInView(area);
}

void scrollsByKeys(QAbstractScrollArea* area, const QString& name)
{
    area->setFocusPolicy(Qt::StrongFocus);
    area->setAccessibleName(name);
    // The view inside passes the focus to the area: only the area, the stop, reports it.
    handFocusTo(area->viewport(), area);
    new ScrollFocusMark(area);
    new KeysKeepFocusInSight(area);
}

void orderTabStops(const QList<QWidget*>& groups)
{
    QWidget* previous = nullptr;
    for (QWidget* group : groups) {
        for (QWidget* stop : tabStopsOf(group)) {
            if (previous && previous->window() == stop->window())
                QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
}

void clickOnReturn(QAbstractButton* button)
{
    new ReturnClicks(button);
}

void setEnabledHoldingKeys(QWidget* control, bool enabled)
{
    static const char* const held = "keysHeldWhileDisabled";
    if (!enabled && control->hasFocus()) {
        control->setProperty(held, true);
        control->clearFocus();
    }
    control->setEnabled(enabled);
    if (enabled && control->property(held).toBool()) {
        control->setProperty(held, QVariant());
        if (control->window()->focusWidget() == nullptr)
            control->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace toolkit
