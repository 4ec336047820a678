#include "toolkit/FocusTools.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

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
        if (watched == m_area) {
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
        if (!FocusRing::shows(m_area))
            return;
        QPainter p(this);
        QWidget* content = m_area->viewport();
        if (auto* scroll = qobject_cast<QScrollArea*>(m_area); scroll && scroll->widget())
            content = scroll->widget();
        FocusRing::paint(p, rect(), FocusRing::backgroundOf(content));
    }

private:
    void follow()
    {
        setGeometry(m_area->viewport()->geometry());
        setVisible(m_area->hasFocus());
        raise();
        update();
    }

    QAbstractScrollArea* m_area;
};

class ReturnClicks : public QObject {
public:
    explicit ReturnClicks(QAbstractButton* button) : QObject(button), m_button(button) { button->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_button || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool returnKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!returnKey || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // One click a press: a held key does not open a page or a picker again and again.
        if (!key->isAutoRepeat() && m_button->isEnabled())
            m_button->animateClick();
        return true;
    }

private:
    QAbstractButton* m_button;
};

}  // namespace

void keepFocusInView(QAbstractScrollArea* area)
{
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        QWidget* viewport = area->viewport();
        if (!now || !viewport->isAncestorOf(now))
            return;
        const QRect shown(now->mapTo(viewport, QPoint(0, 0)), now->size());
        const int room = viewport->height();
        int by = 0;
        if (shown.top() < 0)
            by = shown.top();
        else if (shown.top() + shown.height() > room)
            // A control taller than the view shows its top.
            by = std::min(shown.top() + shown.height() - room, shown.top());
        if (by != 0)
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + by);
    });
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
    new ScrollFocusMark(area);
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

}  // namespace toolkit
