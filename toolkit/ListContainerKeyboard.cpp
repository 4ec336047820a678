// The list container from the keyboard: the current row, focus, and the jumps that move the list.

#include "toolkit/ListContainer.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/ListAccessible.h"
#include "toolkit/ListContainerMetrics.h"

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

void ListContainer::scrollToEnd()
{
    jumpTo(verticalScrollBar()->maximum());
}

// The rows the view shows, less the open header and the room kept for a button floating over the
// list's end, and less the ring's clearance where the view cuts into rows: at the very top or end
// the first or last row cannot be scrolled further in, and counts as clear of the edge.
std::pair<int, int> ListContainer::sightOfKeys() const
{
    const QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    const int clearance = FocusRing::viewClearance;
    // In a window of pages above a floating button the keys stop a pixel short of the end (the end
    // turns the page); that pixel lies in the button's margin.
    const int keptBack = m_windowOfPages && m_endSpace > 0 ? 1 : 0;
    const int end = bar->maximum() - keptBack;
    const int visible = std::max(1, viewport()->height() - headerExtent() - m_endSpace);
    return {value + std::clamp(value - bar->minimum(), 0, clearance), value + visible + keptBack - std::clamp(end - value, 0, clearance)};
}

bool ListContainer::inSightOfKeys(int row) const
{
    const auto [top, bottom] = sightOfKeys();
    const int rowTop = m_offsets[std::size_t(row)];
    const int rowBottom = m_offsets[std::size_t(row) + 1];
    // A row taller than the view is in sight while it fills it.
    if (rowBottom - rowTop > bottom - top)
        return rowTop <= top && rowBottom >= bottom;
    return rowTop >= top && rowBottom <= bottom;
}

int ListContainer::stopInSight(int direction) const
{
    const auto [top, bottom] = sightOfKeys();
    if (rowCount() == 0)
        return -1;
    const int edge = direction > 0 ? top : bottom - 1;
    int row = int(std::upper_bound(m_offsets.begin(), m_offsets.end(), edge) - m_offsets.begin()) - 1;
    for (row = std::clamp(row, 0, rowCount() - 1); row >= 0 && row < rowCount(); row += direction) {
        if (direction > 0 ? m_offsets[std::size_t(row)] >= bottom : m_offsets[std::size_t(row) + 1] <= top)
            break;
        if (isStop(row) && inSightOfKeys(row))
            return row;
    }
    return -1;
}

void ListContainer::scrollToRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Rows not seen yet have estimated heights: measured as they come in, they may leave the row
    // short of sight, so it is brought in again. Meanwhile the mark stays on it.
    const QScopedValueRollback<bool> keep(m_keepCurrent, true);
    for (int pass = 0; pass < 4 && !inSightOfKeys(row); ++pass)
        scrollRowIn(row);
}

void ListContainer::scrollRowIn(int row)
{
    QScrollBar* bar = verticalScrollBar();
    // A button floating over the list's end covers its bottom: the row is brought up above it, so
    // the row the keyboard is on shows whole, never under the button.
    const int visible = std::max(1, viewport()->height() - headerExtent() - m_endSpace);
    const int clearance = FocusRing::viewClearance;
    const auto [top, bottom] = sightOfKeys();
    int rowTop = m_offsets[std::size_t(row)];
    const int rowBottom = m_offsets[std::size_t(row) + 1];
    if (rowTop < top) {
        // Brought in from above, a row brings the headings over it: the reader sees whose it is.
        int first = row;
        while (first > 0 && isHeading(first - 1) && rowBottom - m_offsets[std::size_t(first) - 1] + 2 * clearance <= visible)
            --first;
        rowTop = m_offsets[std::size_t(first)];
        jumpTo(rowTop - clearance);
    } else if (rowBottom > bottom) {
        int target = rowBottom - visible + clearance;
        // The last row above the button lies at the very end, which in a window of pages turns
        // the page: that is for a further key to do. The pixel kept back is the button's margin.
        if (m_windowOfPages && m_endSpace > 0)
            target = std::min(target, bar->maximum() - 1);
        // A row taller than the view shows its top.
        jumpTo(std::min(target, rowTop - clearance));
    }
}

void ListContainer::setCurrentRow(int row)
{
    const int previous = m_current;
    m_current = rowCount() == 0 ? -1 : std::clamp(row, 0, rowCount() - 1);
    if (!isStop(m_current))
        m_current = stopFrom(m_current, 1) >= 0 ? stopFrom(m_current, 1) : stopFrom(m_current, -1);
    if (m_current != previous)
        m_partRow = -1;  // another row: the keyboard is on the row itself
    if (m_current >= 0)
        scrollToRow(m_current);
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

QList<QWidget*> ListContainer::partsOf(int row) const
{
    QWidget* w = m_delegate.parts ? rowWidget(row) : nullptr;
    if (!w)
        return {};
    QList<QWidget*> parts;
    for (QWidget* part : m_delegate.parts(w, row))
        if (part && w->isAncestorOf(part) && part->isVisibleTo(w))
            parts << part;
    return parts;
}

void ListContainer::markParts(QWidget* widget, int row)
{
    if (!m_delegate.parts)
        return;
    for (QWidget* part : m_delegate.parts(widget, row))
        if (part)
            markListRowPart(part);
}

int ListContainer::currentPart() const
{
    if (m_current < 0 || m_partRow != m_current || m_part < 0)
        return -1;
    return m_part < int(partsOf(m_current).size()) ? m_part : -1;
}

QWidget* ListContainer::currentPartWidget() const
{
    const int part = currentPart();
    return part >= 0 ? partsOf(m_current).at(part) : nullptr;
}

void ListContainer::setCurrentPart(int part)
{
    const QList<QWidget*> parts = partsOf(m_current);
    m_partRow = m_current;
    m_part = part >= 0 && part < int(parts.size()) ? part : -1;
    if (m_part >= 0)
        scrollToPart(parts.at(m_part));
    else
        scrollToRow(m_current);
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

void ListContainer::scrollToPart(QWidget* part)
{
    const int row = m_current;
    if (row < 0 || !rowWidget(row))
        return;
    QScrollBar* bar = verticalScrollBar();
    const int visible = viewport()->height() - headerExtent();
    const int top = m_offsets[std::size_t(row)] + part->mapTo(rowWidget(row), QPoint(0, 0)).y();
    const int bottom = top + part->height();
    if (top < bar->value())
        jumpTo(top);
    else if (bottom > bar->value() + visible)
        jumpTo(bottom - visible);
}

void ListContainer::updateFocusFrame()
{
    // The current row stays one in sight while the list has the focus: after Page Down or a wheel
    // turn the mark, and Return with it, moves to the nearest stop still shown whole. A part the
    // keys are on inside an opened row keeps its row while the row shows at all.
    if (!m_keepCurrent && hasFocus() && m_current >= 0 && m_current < rowCount() && viewport()->height() > headerExtent()) {
        const auto [top, bottom] = sightOfKeys();
        const bool onPart = currentPart() >= 0;
        const bool gone = m_offsets[std::size_t(m_current) + 1] <= top || m_offsets[std::size_t(m_current)] >= bottom;
        if (gone || (!onPart && !inSightOfKeys(m_current))) {
            const int direction = m_offsets[std::size_t(m_current)] < top ? 1 : -1;
            int row = stopInSight(direction);
            if (row < 0 && gone) {
                // No stop shows whole: the one nearest that edge, as far as it shows.
                const int edge = rowAt(QPoint(0, direction > 0 ? headerExtent() : viewport()->height() - 1));
                const int from = edge >= 0 ? edge : (direction > 0 ? 0 : rowCount() - 1);
                row = stopFrom(from, direction) >= 0 ? stopFrom(from, direction) : stopFrom(from, -direction);
            }
            if (row >= 0 && row != m_current) {
                m_current = row;
                m_partRow = -1;
                reportCurrentItem(this, m_current);
            }
        }
    }
    QWidget* w = hasFocus() ? rowWidget(m_current) : nullptr;
    auto* frame = static_cast<listcontainer::FocusFrame*>(m_focusFrame);
    if (QWidget* part = w ? currentPartWidget() : nullptr) {
        frame->under = FocusRing::backgroundOf(part);
        frame->setGeometry(QRect(part->mapTo(viewport(), QPoint(0, 0)), part->size()));
    } else if (w) {
        frame->under = FocusRing::backgroundOf(w);
        frame->setGeometry(w->geometry());
    } else if (hasFocus() && rowCount() == 0) {
        // An empty list with the focus is outlined whole: Tab never stops where nothing shows.
        frame->under = FocusRing::backgroundOf(viewport());
        frame->setGeometry(0, headerExtent(), viewport()->width(), std::max(0, viewport()->height() - headerExtent()));
    }
    frame->setVisible(hasFocus() && (w || rowCount() == 0));
    if (!frame->isHidden())
        frame->raise();
}

void ListContainer::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    const int last = rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Down:
        if (m_current >= 0 && currentPart() + 1 < int(partsOf(m_current).size())) {
            setCurrentPart(currentPart() + 1);  // on through the row's parts first
        } else if (last >= 0 && m_current >= 0 && stopFrom(m_current + 1, 1) < 0) {
            jumpTo(bar->maximum());  // past the last row: whatever follows it shows
            readerMoved(1);
        } else {
            setCurrentRow(stopFrom(m_current + 1, 1));
            // A window of pages turns only past its last row, so that row can be chosen.
            if (!m_windowOfPages)
                readerMoved(1);
        }
        break;
    case Qt::Key_Up:
        if (currentPart() >= 0) {
            setCurrentPart(currentPart() - 1);
        } else if (last >= 0 && m_current >= 0 && stopFrom(m_current - 1, -1) < 0) {
            jumpTo(bar->minimum());
            readerMoved(-1);
        } else {
            setCurrentRow(m_current < 0 ? 0 : stopFrom(m_current - 1, -1));
            // Back up into an opened row: its last part, the line just above.
            if (const int parts = int(partsOf(m_current).size()); parts > 0)
                setCurrentPart(parts - 1);
        }
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        jumpTo(bar->minimum());
        readerMoved(-1);
        break;
    case Qt::Key_End:
        setCurrentRow(stopFrom(last, -1));
        jumpTo(bar->maximum());
        readerMoved(1);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        const bool down = event->key() == Qt::Key_PageDown;
        const int before = bar->value();
        {
            const QScopedValueRollback<bool> self(m_selfScroll, true);
            bar->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        }
        // The list goes no further that way: the keys go on to its last stop (its first going
        // up), else a row with rows in sight below it would keep them for good.
        if (bar->value() == before && m_current >= 0) {
            const int end = down ? stopFrom(last, -1) : stopFrom(0, 1);
            if (end >= 0 && end != m_current)
                setCurrentRow(end);
        }
        readerMoved(down ? 1 : -1);
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current >= 0 && currentPart() < 0)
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
    if (m_current < 0 && rowCount() > 0) {
        const int top = rowAt(QPoint(0, headerExtent()));
        m_current = stopFrom(top, 1) >= 0 ? stopFrom(top, 1) : stopFrom(top, -1);
    }
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

void ListContainer::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateFocusFrame();
}

}  // namespace toolkit
