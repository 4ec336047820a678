// The list container from the keyboard: the current row, focus, and the jumps that move the list.

#include "toolkit/ListContainer.h"

#include "toolkit/ListAccessible.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

// A jump the list or its screen makes. In a window of pages it asks for nothing (the jump to the
// top after a page turn must not turn the page back); another list asks as for any move near its
// end. A drag under way goes on from where the jump left the list.
void ListContainer::jumpTo(int value)
{
    QScrollBar* bar = verticalScrollBar();
    const int from = bar->value();
    {
        const QScopedValueRollback<bool> self(m_selfScroll, m_selfScroll || m_windowOfPages);
        bar->setValue(value);
    }
    if (m_pressed)
        m_pressValue += bar->value() - from;
}

void ListContainer::scrollToTop()
{
    jumpTo(0);
}

void ListContainer::scrollToRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    QScrollBar* bar = verticalScrollBar();
    const int visible = viewport()->height() - headerExtent();
    const int rowTop = m_offsets[std::size_t(row)];
    const int rowBottom = m_offsets[std::size_t(row) + 1];
    if (rowTop < bar->value())
        jumpTo(rowTop);
    else if (rowBottom > bar->value() + visible)
        jumpTo(rowBottom - visible);
}

void ListContainer::setCurrentRow(int row)
{
    m_current = rowCount() == 0 ? -1 : std::clamp(row, 0, rowCount() - 1);
    if (m_current >= 0)
        scrollToRow(m_current);
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

void ListContainer::updateFocusFrame()
{
    QWidget* w = hasFocus() ? rowWidget(m_current) : nullptr;
    m_focusFrame->setVisible(w != nullptr);
    if (w) {
        m_focusFrame->setGeometry(w->geometry());
        m_focusFrame->raise();
    }
}

void ListContainer::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    const int last = rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Down:
        if (last >= 0 && m_current == last) {
            jumpTo(bar->maximum());  // past the last row: whatever follows it shows
            readerMoved(1);
        } else {
            setCurrentRow(m_current + 1);
            // A window of pages turns only past its last row, so that row can be chosen.
            if (!m_windowOfPages)
                readerMoved(1);
        }
        break;
    case Qt::Key_Up:
        if (last >= 0 && m_current == 0) {
            jumpTo(bar->minimum());
            readerMoved(-1);
        } else {
            setCurrentRow(std::max(0, m_current - 1));
        }
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        jumpTo(bar->minimum());
        readerMoved(-1);
        break;
    case Qt::Key_End:
        setCurrentRow(last);
        jumpTo(bar->maximum());
        readerMoved(1);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const bool down = event->key() == Qt::Key_PageDown;
        {
            const QScopedValueRollback<bool> self(m_selfScroll, true);
            bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        }
        readerMoved(down ? 1 : -1);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current >= 0)
            emit rowActivated(m_current);
        break;
    case Qt::Key_F5:
        refresh();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ListContainer::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    if (m_current < 0 && rowCount() > 0)
        m_current = rowAt(QPoint(0, headerExtent()));
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

void ListContainer::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateFocusFrame();
}

}  // namespace toolkit
