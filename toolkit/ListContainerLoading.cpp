// The list container's loads: refresh, load-more and the page before, and the header and footer.

#include "toolkit/ListContainer.h"

#include "toolkit/ListContainerMetrics.h"
#include "toolkit/Spinner.h"

#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace toolkit {

using listcontainer::kHeaderHeight;
using listcontainer::kPullThreshold;
using listcontainer::kMaxPull;

namespace {

template <class F>
void whenSettled(const Future<Done>& future, QObject* context, F done)
{
    future.then(context, [done](const Done&) { done(); });
    future.onError(context, [done](std::exception_ptr) { done(); });
}

}  // namespace

int ListContainer::headerExtent() const
{
    return m_refreshing || m_loadingPrevious ? kHeaderHeight : int(m_pull);
}

void ListContainer::setOnRefresh(Action onRefresh)
{
    m_onRefresh = std::move(onRefresh);
}

void ListContainer::setOnLoad(Action onLoad)
{
    m_onLoad = std::move(onLoad);
}

void ListContainer::setOnLoadPrevious(Action onLoadPrevious)
{
    m_onLoadPrevious = std::move(onLoadPrevious);
}

void ListContainer::refresh()
{
    if (!m_onRefresh || m_refreshing || m_loadingPrevious)
        return;
    m_refreshing = true;
    m_pull = 0;
    if (m_footerState != FooterState::Loading)
        m_footerState = FooterState::Idle;
    layoutRows();
    const int generation = ++m_refreshGeneration;
    whenSettled(m_onRefresh(), this, [this, generation] {
        if (generation == m_refreshGeneration)
            finishRefresh();
    });
}

void ListContainer::finishRefresh()
{
    m_refreshing = false;
    layoutRows();
}

void ListContainer::loadMore()
{
    if (!m_onLoad || m_refreshing || m_loadingPrevious || m_footerState == FooterState::Loading
        || m_footerState == FooterState::NoMore || (m_hasMore && !m_hasMore()))
        return;
    // Standing at the end, the reader sees the row that says more is coming.
    const QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum();
    m_footerState = FooterState::Loading;
    layoutRows();
    if (atEnd)
        jumpTo(bar->maximum());
    whenSettled(m_onLoad(), this, [this] { finishLoad(); });
}

void ListContainer::loadPrevious()
{
    if (!m_onLoadPrevious || m_refreshing || m_loadingPrevious || m_footerState == FooterState::Loading
        || (m_hasPrevious && !m_hasPrevious()))
        return;
    m_loadingPrevious = true;
    layoutRows();
    whenSettled(m_onLoadPrevious(), this, [this] {
        // The rows the header pushed down stay where they are drawn when it closes (the rows
        // before them came in meanwhile and the header lies above them, out of sight).
        const int open = headerExtent();
        const int value = verticalScrollBar()->value();
        m_loadingPrevious = false;
        const int closed = open - headerExtent();
        layoutRows();
        if (closed > 0 && value >= closed)
            jumpTo(value - closed);
    });
}

void ListContainer::finishLoad()
{
    // The screen may have said "no more" or "failed" meanwhile: that stays.
    if (m_footerState == FooterState::Loading)
        m_footerState = FooterState::Idle;
    layoutRows();
}

void ListContainer::setFooterState(FooterState state)
{
    m_footerState = state;
    layoutRows();
}

void ListContainer::setFooterText(FooterState state, const QString& text)
{
    m_footerTexts.insert(int(state), text);
    layoutRows();
}

void ListContainer::setFooterSpinnerName(const QString& name)
{
    m_footerSpinner->setAccessibleName(name);
}

void ListContainer::setIndicatorColor(const QColor& color)
{
    m_headerSpinner->setColor(color);
    m_footerSpinner->setColor(color);
}

void ListContainer::updateFooter()
{
    const bool loading = m_footerState == FooterState::Loading;
    m_footerSpinner->setVisible(loading);
    const QString text = m_footerTexts.value(int(m_footerState));
    m_footerLabel->setText(text);
    m_footerLabel->setVisible(!text.isEmpty());
}

// A move of the reader's that leaves the list near its end asks for more.
void ListContainer::loadIfNearEnd()
{
    if (!m_onLoad || rowCount() == 0 || m_footerState == FooterState::Failed)
        return;
    const QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() >= bar->maximum() - m_loadThreshold)
        loadMore();
}

// The reader's own move (1 down, -1 up) has been carried out, or pushed on against an end the list
// already stands at: the end asks for more, the top for the rows before.
void ListContainer::readerMoved(int direction)
{
    if (direction == 0 || rowCount() == 0)
        return;
    const QScrollBar* bar = verticalScrollBar();
    const bool scrolls = bar->maximum() > bar->minimum();
    if (direction > 0) {
        // A failed load is asked again only at the very end, never merely near it.
        const int zone = m_footerState == FooterState::Failed ? 0 : std::max(0, m_loadThreshold);
        if (scrolls ? bar->value() >= bar->maximum() - zone : m_loadPastTheEnd)
            loadMore();
    } else if (!scrolls || bar->value() <= bar->minimum()) {
        loadPrevious();
    }
}

void ListContainer::setPull(double pixels)
{
    m_pull = std::clamp(pixels, 0.0, double(kMaxPull));
    layoutRows();
}

void ListContainer::releasePull()
{
    if (m_pull >= kPullThreshold)
        refresh();
    setPull(0);
}

}  // namespace toolkit
