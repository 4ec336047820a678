// The list container's rows: pooled widgets bound to the rows in view, measured and laid out.

#include "toolkit/ListContainer.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/ListAccessible.h"
#include "toolkit/ListContainerMetrics.h"
#include "toolkit/Spinner.h"

#include <QLayout>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

using listcontainer::kPullThreshold;
using listcontainer::kFooterHeight;

void ListContainer::setKeepsEveryRow(bool keep)
{
    m_keepEveryRow = keep;
    layoutRows();
}

void ListContainer::setDelegate(RowDelegate delegate)
{
    recycleAll();
    for (auto& list : m_pool) {
        for (QWidget* w : list)
            delete w;
    }
    m_pool.clear();
    m_kindHeight.clear();
    m_delegate = std::move(delegate);
    setRowCount(rowCount());
}

int ListContainer::kindOf(int row) const
{
    return m_delegate.kind ? m_delegate.kind(row) : 0;
}

bool ListContainer::isSpacer(int row) const
{
    return m_delegate.spacer && row >= 0 && row < rowCount() && m_delegate.spacer(m_kinds[std::size_t(row)]);
}

bool ListContainer::isHeading(int row) const
{
    return m_delegate.heading && row >= 0 && row < rowCount() && m_delegate.heading(m_kinds[std::size_t(row)]);
}

bool ListContainer::isStop(int row) const
{
    return row >= 0 && row < rowCount() && !isSpacer(row) && !isHeading(row);
}

int ListContainer::stopFrom(int row, int direction) const
{
    for (; row >= 0 && row < rowCount(); row += direction)
        if (isStop(row))
            return row;
    return -1;
}

int ListContainer::estimate(int kind) const
{
    return m_kindHeight.value(kind, m_defaultHeight);
}

void ListContainer::setRowCount(int count)
{
    count = std::max(0, count);
    // The rows are replaced: a shade left over the old rows would mark a row nobody pressed.
    showPressMark(-1);
    recycleAll();
    m_kinds.resize(std::size_t(count));
    m_heights.resize(std::size_t(count));
    m_measured.assign(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        m_kinds[std::size_t(i)] = kindOf(i);
        m_heights[std::size_t(i)] = estimate(m_kinds[std::size_t(i)]);
    }
    rebuildOffsets(0);
    if (m_current >= count)
        m_current = count - 1;
    layoutRows();
}

void ListContainer::appendRows(int count)
{
    if (count <= 0)
        return;
    const int from = rowCount();
    const int total = from + count;
    m_kinds.resize(std::size_t(total));
    m_heights.resize(std::size_t(total));
    m_measured.resize(std::size_t(total), 0);
    for (int i = from; i < total; ++i) {
        m_kinds[std::size_t(i)] = kindOf(i);
        m_heights[std::size_t(i)] = estimate(m_kinds[std::size_t(i)]);
    }
    rebuildOffsets(from);
    layoutRows();
}

void ListContainer::shiftRows(int count, int shift)
{
    count = std::max(0, count);
    const int oldCount = rowCount();
    QScrollBar* bar = verticalScrollBar();
    const int top = headerExtent();
    const int value = bar->value();
    const int visibleBottom = value + viewport()->height() - top;
    // The row the reader holds: the keyboard's, when it is in sight, else the first one shown.
    int anchor = -1;
    if (hasFocus() && m_current >= 0 && m_current < oldCount && m_offsets[std::size_t(m_current) + 1] > value
        && m_offsets[std::size_t(m_current)] < visibleBottom)
        anchor = m_current;
    if (anchor < 0 && oldCount > 0)
        anchor = std::clamp(rowAt(QPoint(0, top)), 0, oldCount - 1);
    const int anchorY = anchor >= 0 ? m_offsets[std::size_t(anchor)] - value : 0;
    showPressMark(-1);

    // Kept rows keep their measures, so nothing between them moves.
    std::vector<int> kinds(static_cast<std::size_t>(count));
    std::vector<int> heights(static_cast<std::size_t>(count));
    std::vector<char> measured(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const int old = i - shift;
        kinds[std::size_t(i)] = kindOf(i);
        if (old >= 0 && old < oldCount && m_kinds[std::size_t(old)] == kinds[std::size_t(i)]) {
            heights[std::size_t(i)] = m_heights[std::size_t(old)];
            measured[std::size_t(i)] = m_measured[std::size_t(old)];
        } else {
            heights[std::size_t(i)] = estimate(kinds[std::size_t(i)]);
        }
    }
    // Widgets on screen follow their rows, bound again (a kept row may carry changed data).
    std::unordered_map<int, Bound> bound;
    for (auto& [row, b] : m_bound) {
        const int to = row + shift;
        if (to >= 0 && to < count && b.kind == kinds[std::size_t(to)]) {
            if (m_delegate.bind)
                m_delegate.bind(b.widget, to);
            markParts(b.widget, to);
            measured[std::size_t(to)] = 0;
            bound[to] = b;
        } else {
            b.widget->hide();
            m_pool[b.kind].append(b.widget);
        }
    }
    m_bound = std::move(bound);
    m_kinds = std::move(kinds);
    m_heights = std::move(heights);
    m_measured = std::move(measured);
    rebuildOffsets(0);
    if (m_current >= 0)
        m_current = count == 0 ? -1 : std::clamp(m_current + shift, 0, count - 1);
    if (m_pressRow >= 0)
        m_pressRow = m_pressRow + shift >= 0 && m_pressRow + shift < count ? m_pressRow + shift : -1;

    const QScopedValueRollback<bool> self(m_selfScroll, true);
    {
        // The new range may cut the old position short: no layout until the position is the
        // new one, or the keyboard's row would be taken for one scrolled out of sight.
        const QScopedValueRollback<bool> settling(m_inLayout, true);
        updateScrollRange();
        const int to = anchor + shift;
        if (anchor >= 0 && to >= 0 && to < count)
            jumpTo(m_offsets[std::size_t(to)] - anchorY);
    }
    layoutRows();
    if (hasFocus())
        reportCurrentItem(this, m_current);
}

void ListContainer::updateRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_kinds[std::size_t(row)] = kindOf(row);
    m_measured[std::size_t(row)] = 0;
    recycle(row);
    layoutRows();
}

void ListContainer::remeasureRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_measured[std::size_t(row)] = 0;
    layoutRows();
}

void ListContainer::rebuildOffsets(int from)
{
    const std::size_t n = m_heights.size();
    m_offsets.resize(n + 1);
    m_offsets[0] = 0;
    for (std::size_t i = std::size_t(std::max(0, from)); i < n; ++i)
        m_offsets[i + 1] = m_offsets[i] + m_heights[i];
}

void ListContainer::setHeight(int row, int height)
{
    const std::size_t r = std::size_t(row);
    if (m_heights[r] == height)
        return;
    const int delta = height - m_heights[r];
    m_heights[r] = height;
    for (std::size_t i = r + 1; i < m_offsets.size(); ++i)
        m_offsets[i] += delta;
}

// The width changed: every measure is stale. Rows go back to their kind's estimate (measured
// again as they show) and the first row on screen stays where it was.
void ListContainer::reestimateAll()
{
    const int value = verticalScrollBar()->value();
    int anchor = -1;
    int within = 0;
    if (rowCount() > 0) {
        anchor = int(std::upper_bound(m_offsets.begin(), m_offsets.end(), value) - m_offsets.begin()) - 1;
        anchor = std::clamp(anchor, 0, rowCount() - 1);
        within = value - m_offsets[std::size_t(anchor)];
    }
    m_kindHeight.clear();
    std::fill(m_measured.begin(), m_measured.end(), 0);
    for (auto& [row, bound] : m_bound) {
        const int h = measure(bound.widget);
        m_kindHeight.insert(bound.kind, h);
    }
    for (std::size_t i = 0; i < m_heights.size(); ++i)
        m_heights[i] = estimate(m_kinds[i]);
    rebuildOffsets(0);
    if (anchor >= 0) {
        const QSignalBlocker block(verticalScrollBar());
        updateScrollRange();
        verticalScrollBar()->setValue(m_offsets[std::size_t(anchor)] + within);
    }
}

int ListContainer::measure(QWidget* widget) const
{
    const int width = viewport()->width();
    if (QLayout* l = widget->layout())
        l->activate();
    int h = widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    h = std::clamp(h, widget->minimumHeight(), widget->maximumHeight());
    return std::max(1, h);
}

int ListContainer::footerHeight() const
{
    if (rowCount() == 0)
        return 0;
    switch (m_footerState) {
    case FooterState::Loading:
        return kFooterHeight;
    case FooterState::NoMore:
    case FooterState::Failed:
        return m_footerTexts.value(int(m_footerState)).isEmpty() ? 0 : kFooterHeight;
    case FooterState::Idle:
        break;
    }
    return 0;
}

int ListContainer::contentHeight() const
{
    return m_offsets.back() + footerHeight() + (rowCount() > 0 ? m_endSpace : 0);
}

void ListContainer::setEndSpace(int pixels)
{
    m_endSpace = std::max(0, pixels);
    layoutRows();
}

void ListContainer::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(std::max(1, viewport()->height()));
    // The open header pushes the rows down: the range grows with it, so the last row can still
    // be reached while a refresh runs.
    bar->setRange(0, std::max(0, contentHeight() + headerExtent() - viewport()->height()));
}

void ListContainer::layoutRows()
{
    if (m_inLayout)
        return;
    const QScopedValueRollback<bool> guard(m_inLayout, true);
    const QScopedValueRollback<bool> self(m_selfScroll, true);
    if (viewport()->width() != m_measureWidth) {
        m_measureWidth = viewport()->width();
        reestimateAll();
    }
    // Binding measures rows, which may change the range and so the window: settle in few passes.
    // A range cut short (a footer closed at the end) moves the position up without a word to
    // this layout: the rows that move into view above must be bound too, or a blank band shows
    // over the first row bound.
    QScrollBar* bar = verticalScrollBar();
    for (int pass = 0; pass < 8; ++pass) {
        const int value = bar->value();
        int shift = 0;
        const bool changed = bindWindow(shift);
        updateScrollRange();
        if (shift != 0)
            bar->setValue(bar->value() + shift);
        if (!changed && bar->value() == value)
            break;
    }
    placeWidgets();
}

// Binds every row in view and recycles the others. Returns whether the set of bound rows changed
// or a height was corrected; `anchorShift` collects height corrections of rows that came in
// above the rows already on screen, so that the scroll position can keep those still.
bool ListContainer::bindWindow(int& anchorShift)
{
    const int n = rowCount();
    const int vh = viewport()->height();
    const int top = headerExtent();
    const int value = verticalScrollBar()->value();
    if (n == 0 || !m_delegate.create) {
        const bool had = !m_bound.empty();
        recycleAll();
        return had;
    }
    int previousFirst = -1;
    for (const auto& [row, bound] : m_bound)
        previousFirst = previousFirst < 0 ? row : std::min(previousFirst, row);

    const int startY = std::max(0, value - top);
    int first = int(std::upper_bound(m_offsets.begin(), m_offsets.end(), startY) - m_offsets.begin()) - 1;
    first = std::clamp(first, 0, n - 1);
    if (m_keepEveryRow)
        first = 0;
    const auto inWindow = [&](int row) { return m_keepEveryRow || m_offsets[std::size_t(row)] - value + top < vh; };
    // Rows leaving the window go back to their pools first, so that a jump reuses them.
    int last = first;
    while (last + 1 < n && inWindow(last + 1))
        ++last;
    bool changed = recycleOutside(first, last);
    for (int i = first; i < n && inWindow(i); ++i) {
        last = i;
        auto it = m_bound.find(i);
        if (it != m_bound.end() && it->second.kind != m_kinds[std::size_t(i)]) {
            recycle(i);
            it = m_bound.end();
        }
        if (it == m_bound.end()) {
            const int kind = m_kinds[std::size_t(i)];
            QWidget* w = nullptr;
            QList<QWidget*>& pool = m_pool[kind];
            if (!pool.isEmpty()) {
                w = pool.takeLast();
            } else {
                w = m_delegate.create(kind);
                w->setParent(viewport());
                markListRow(w);
                if (m_delegate.spacer && m_delegate.spacer(kind))
                    setDecorative(w);
                else if (m_delegate.heading && m_delegate.heading(kind))
                    markListHeading(w);
                ++m_created;
            }
            if (m_delegate.bind)
                m_delegate.bind(w, i);
            markParts(w, i);
            // A row without a name of its own is named by the texts it shows, so a screen reader
            // reads every row of every list.
            if (!isSpacer(i) && (w->accessibleName().isEmpty() || w->property("toolkitNamedByTexts").toBool())) {
                w->setAccessibleName(visibleTextsOf(w));
                w->setProperty("toolkitNamedByTexts", true);
            }
            m_bound[i] = Bound {w, kind};
            m_measured[std::size_t(i)] = 0;
            changed = true;
        }
        if (!m_measured[std::size_t(i)]) {
            QWidget* w = m_bound[i].widget;
            const int h = measure(w);
            const int kind = m_kinds[std::size_t(i)];
            const int delta = h - m_heights[std::size_t(i)];
            if (!m_kindHeight.contains(kind))
                m_kindHeight.insert(kind, h);
            m_measured[std::size_t(i)] = 1;
            if (delta != 0) {
                setHeight(i, h);
                if (previousFirst >= 0 && i < previousFirst)
                    anchorShift += delta;
                changed = true;
            }
        }
    }
    return recycleOutside(first, last) || changed;
}

bool ListContainer::recycleOutside(int first, int last)
{
    std::vector<int> gone;
    for (const auto& [row, bound] : m_bound) {
        if (row < first || row > last)
            gone.push_back(row);
    }
    for (int row : gone)
        recycle(row);
    return !gone.empty();
}

void ListContainer::placeWidgets()
{
    const int vw = viewport()->width();
    const int vh = viewport()->height();
    const int top = headerExtent();
    const int value = verticalScrollBar()->value();

    // The header lies above the first row and scrolls with the rows.
    m_header->setVisible(top > 0 && value < top);
    if (top > 0) {
        m_header->setGeometry(0, -value, vw, top);
        m_headerSpinner->setProgress(m_refreshing || m_loadingPrevious ? -1.0 : std::min(1.0, m_pull / kPullThreshold));
    }
    for (auto& [row, bound] : m_bound) {
        const int y = m_offsets[std::size_t(row)] - value + top;
        bound.widget->setGeometry(0, y, vw, m_heights[std::size_t(row)]);
        bound.widget->show();
    }
    if (m_empty) {
        m_empty->setVisible(rowCount() == 0);
        if (rowCount() == 0) {
            m_empty->setGeometry(0, top, vw, std::max(0, vh - top));
            m_empty->raise();
        }
    }
    updateFooter();
    const int fh = footerHeight();
    if (fh > 0) {
        m_footer->setGeometry(0, m_offsets.back() - value + top, vw, fh);
        m_footer->show();
        m_footer->raise();
    } else {
        m_footer->hide();
    }
    m_header->raise();
    updateFocusFrame();
}

void ListContainer::recycle(int row)
{
    auto it = m_bound.find(row);
    if (it == m_bound.end())
        return;
    if (row == m_pressRow)
        showPressMark(-1);
    it->second.widget->hide();
    m_pool[it->second.kind].append(it->second.widget);
    m_bound.erase(it);
}

void ListContainer::recycleAll()
{
    for (auto& [row, bound] : m_bound) {
        bound.widget->hide();
        m_pool[bound.kind].append(bound.widget);
    }
    m_bound.clear();
}

QWidget* ListContainer::rowWidget(int row) const
{
    auto it = m_bound.find(row);
    return it == m_bound.end() ? nullptr : it->second.widget;
}

int ListContainer::rowOfWidget(const QWidget* widget) const
{
    for (const auto& [row, bound] : m_bound)
        if (bound.widget == widget)
            return row;
    return -1;
}

int ListContainer::rowAt(const QPoint& viewportPos) const
{
    const int y = viewportPos.y() + verticalScrollBar()->value() - headerExtent();
    if (y < 0 || y >= m_offsets.back())
        return -1;
    return int(std::upper_bound(m_offsets.begin(), m_offsets.end(), y) - m_offsets.begin()) - 1;
}

void ListContainer::setEmptyWidget(QWidget* widget)
{
    if (m_empty && m_empty != widget)
        m_empty->deleteLater();
    m_empty = widget;
    if (widget)
        widget->setParent(viewport());
    layoutRows();
}

}  // namespace toolkit
