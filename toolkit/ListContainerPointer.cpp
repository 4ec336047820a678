// The list container under the wheel and the mouse: scrolling, pulling, the press shade, clicks.

#include "toolkit/ListContainer.h"

#include "toolkit/ListContainerMetrics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace toolkit {

using listcontainer::kWheelPull;
using listcontainer::kDragResistance;

void ListContainer::wheelEvent(QWheelEvent* event)
{
    const QScopedValueRollback<bool> self(m_selfScroll, true);
    const QScrollBar* bar = verticalScrollBar();
    const double notches = event->angleDelta().y() / 120.0;
    const bool atTop = bar->value() == bar->minimum();
    // Only a gesture that starts at the top may pull: the notches that carry a scroll up to the
    // top, and the glide a touchpad adds after the fingers lift, stop there.
    // A turn the other way, unless it pushes a pulled-out header back, starts a new gesture.
    const int direction = notches > 0 ? 1 : notches < 0 ? -1 : 0;
    if (m_wheelGesture && direction != 0 && m_wheelDirection != 0 && direction != m_wheelDirection && m_pull == 0)
        m_wheelGesture = false;
    if (direction != 0)
        m_wheelDirection = direction;
    if (!m_wheelGesture) {
        m_wheelGesture = true;
        m_wheelMayPull = atTop && !m_refreshing;
    }
    m_wheelGestureEnd.start();
    const bool mayPull = m_wheelMayPull && event->phase() != Qt::ScrollMomentum && !m_refreshing;
    if (notches > 0 && atTop && m_onRefresh) {
        event->accept();
        if (mayPull)
            setPull(m_pull + notches * kWheelPull);
    } else if (notches < 0 && m_pull > 0) {
        event->accept();
        setPull(m_pull + notches * kWheelPull);
    } else {
        QAbstractScrollArea::wheelEvent(event);
        // The glide a touchpad adds after the fingers lift turns no page of a window of pages:
        // after a turn it would glide on into the next.
        if (event->phase() != Qt::ScrollMomentum || !m_windowOfPages)
            readerMoved(direction < 0 ? 1 : direction > 0 ? -1 : 0);
    }
    if (event->phase() == Qt::ScrollEnd)
        endWheelGesture();
}

// The wheel came to rest: a pull held past the threshold refreshes, once for the gesture.
void ListContainer::endWheelGesture()
{
    m_wheelGestureEnd.stop();
    m_wheelGesture = false;
    m_wheelMayPull = false;
    m_wheelDirection = 0;
    if (!m_pressed && m_pull > 0)
        releasePull();
}

void ListContainer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    ++m_pressSerial;
    m_dragging = false;
    m_dragAskedMore = false;
    m_dragAskedPrevious = false;
    m_pressPos = event->position().toPoint();
    m_pressValue = verticalScrollBar()->value();
    m_pressRow = rowAt(m_pressPos);
    // A heading or a spacer does nothing when clicked: it is not shaded as if it would.
    showPressMark(isStop(m_pressRow) ? m_pressRow : -1);
    // A row widget may handle the release itself, and then it never reaches this list: watch for
    // it wherever it goes until the press has ended.
    qApp->installEventFilter(this);
    event->accept();
}

bool ListContainer::isPressHighlightShown() const
{
    return m_pressMark->isVisible();
}

void ListContainer::showPressMark(int row)
{
    QWidget* w = m_pressHighlight && row >= 0 ? rowWidget(row) : nullptr;
    m_pressMark->setVisible(w != nullptr);
    if (w) {
        m_pressMark->setGeometry(w->geometry());
        m_pressMark->raise();
    }
}

void ListContainer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const int dy = event->position().toPoint().y() - m_pressPos.y();
    if (!m_dragging && std::abs(dy) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    showPressMark(-1);
    QScrollBar* bar = verticalScrollBar();
    const int target = m_pressValue - dy;
    if (target < bar->minimum() && m_onRefresh && !m_refreshing) {
        bar->setValue(bar->minimum());
        setPull((bar->minimum() - target) * kDragResistance);
    } else {
        if (m_pull > 0)
            setPull(0);
        bar->setValue(target);
        // Pushed on past an end: asked once a drag (reaching an end is asked as the list moves).
        if (target > bar->maximum() && !m_dragAskedMore) {
            m_dragAskedMore = true;
            readerMoved(1);
        } else if (target < bar->minimum() && !m_dragAskedPrevious) {
            m_dragAskedPrevious = true;
            readerMoved(-1);
        }
    }
    event->accept();
}

void ListContainer::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool dragged = m_dragging;
    endPress();
    if (dragged)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0 && row == m_pressRow && isStop(row)) {
        m_current = row;
        updateFocusFrame();
        emit rowActivated(row);
    }
}

// The press is over, however its release was handled: the shade goes, a drag lets go of its pull.
void ListContainer::endPress()
{
    qApp->removeEventFilter(this);
    showPressMark(-1);
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        releasePull();
    }
}

bool ListContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease || !m_pressed
        || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return QAbstractScrollArea::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target)  // the window's own copy of the event, before a widget has it
        return QAbstractScrollArea::eventFilter(watched, event);
    const bool toRow = target != viewport() && viewport()->isAncestorOf(target);
    if (!toRow) {
        // Not a row's own: it reaches mouseReleaseEvent, or goes elsewhere and ends the press.
        if (target != viewport() && target != this)
            endPress();
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    if (m_dragging) {
        // The drag scrolled the list: the row it ends over was not clicked.
        endPress();
        return true;
    }
    // The row takes the release as its own click; should it not pass the release on to the
    // list, the press ends all the same.
    showPressMark(-1);
    QTimer::singleShot(0, this, [this, press = m_pressSerial] {
        if (m_pressed && press == m_pressSerial)
            endPress();
    });
    return QAbstractScrollArea::eventFilter(watched, event);
}

void ListContainer::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    showPressMark(-1);
}

}  // namespace toolkit
