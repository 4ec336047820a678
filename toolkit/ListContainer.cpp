#include "toolkit/ListContainer.h"

#include "toolkit/AccessibleItems.h"

#include "toolkit/Label.h"
#include "toolkit/SlimScrollBarStyle.h"
#include "toolkit/Spinner.h"
#include "toolkit/Theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace toolkit {

namespace {

// Height of the header while it spins.
constexpr int kHeaderHeight = 60;
// How far the header must be pulled out to start a refresh.
constexpr int kPullThreshold = 60;
constexpr int kMaxPull = 120;
// Pixels of pull per wheel notch (120 eighths of a degree).
constexpr double kWheelPull = 24;
// A drag pulls the header out at half the pointer's speed.
constexpr double kDragResistance = 0.5;
constexpr int kFooterHeight = 56;
// A pause of the wheel this long ends its gesture (and lets go of a wheel pull).
constexpr int kWheelGestureGapMs = 350;

// Outlines the current row while the list has keyboard focus.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::primary(), 2));
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
    }
};

template <class F>
void whenSettled(const Future<Done>& future, QObject* context, F done)
{
    future.then(context, [done](const Done&) { done(); });
    future.onError(context, [done](std::exception_ptr) { done(); });
}

}  // namespace

ListContainer::ListContainer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(40);
    // The application's one scroll-bar look, also where the application has not set it as its
    // style (a list shown on its own).
    verticalScrollBar()->setStyle(SlimScrollBarStyle::instance());

    m_header = new QWidget(viewport());
    m_header->setObjectName(QStringLiteral("refreshHeader"));
    auto* headerLayout = new QHBoxLayout(m_header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerSpinner = new Spinner(m_header);
    m_headerSpinner->setDiameter(28);
    m_headerSpinner->setStrokeWidth(2.5);
    headerLayout->addWidget(m_headerSpinner, 0, Qt::AlignCenter);
    m_header->hide();

    m_footer = new QWidget(viewport());
    m_footer->setObjectName(QStringLiteral("loadFooter"));
    auto* footerLayout = new QHBoxLayout(m_footer);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    footerLayout->addStretch(1);
    m_footerSpinner = new Spinner(m_footer);
    m_footerSpinner->setDiameter(24);
    m_footerSpinner->setStrokeWidth(2.5);
    footerLayout->addWidget(m_footerSpinner);
    m_footerLabel = new Label(m_footer);
    QPalette pal = m_footerLabel->palette();
    pal.setColor(QPalette::WindowText, Theme::secondaryText());
    m_footerLabel->setPalette(pal);
    footerLayout->addWidget(m_footerLabel);
    footerLayout->addStretch(1);
    m_footer->hide();

    m_focusFrame = new FocusFrame(viewport());
    m_focusFrame->hide();

    // The press highlight: a light shade over the pressed row until the press ends or drags.
    m_pressMark = new QWidget(viewport());
    m_pressMark->setObjectName(QStringLiteral("pressHighlight"));
    m_pressMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pressMark->setAttribute(Qt::WA_StyledBackground);
    m_pressMark->setStyleSheet(QStringLiteral("#pressHighlight { background: rgba(0, 0, 0, 24); }"));
    m_pressMark->hide();

    m_wheelGestureEnd.setSingleShot(true);
    m_wheelGestureEnd.setInterval(kWheelGestureGapMs);
    connect(&m_wheelGestureEnd, &QTimer::timeout, this, [this] { endWheelGesture(); });
}

ListContainer::~ListContainer()
{
    qApp->removeEventFilter(this);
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

int ListContainer::headerExtent() const
{
    return m_refreshing || m_loadingPrevious ? kHeaderHeight : int(m_pull);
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
    for (int pass = 0; pass < 4; ++pass) {
        int shift = 0;
        const bool changed = bindWindow(shift);
        updateScrollRange();
        if (shift != 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() + shift);
        if (!changed && shift == 0)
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
    // Rows leaving the window go back to their pools first, so that a jump reuses them.
    int last = first;
    while (last + 1 < n && m_offsets[std::size_t(last) + 1] - value + top < vh)
        ++last;
    bool changed = recycleOutside(first, last);
    for (int i = first; i < n && m_offsets[std::size_t(i)] - value + top < vh; ++i) {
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
                ++m_created;
            }
            if (m_delegate.bind)
                m_delegate.bind(w, i);
            // A row without a name of its own is named by the texts it shows, so a screen reader
            // reads every row of every list.
            if (w->accessibleName().isEmpty() || w->property("toolkitNamedByTexts").toBool()) {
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
        || m_footerState == FooterState::NoMore)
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
    if (!m_onLoadPrevious || m_refreshing || m_loadingPrevious || m_footerState == FooterState::Loading)
        return;
    m_loadingPrevious = true;
    layoutRows();
    whenSettled(m_onLoadPrevious(), this, [this] {
        m_loadingPrevious = false;
        layoutRows();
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

void ListContainer::resizeEvent(QResizeEvent* event)
{
    // A list scrolled to its end keeps its last row in sight when it gets shorter.
    const QScopedValueRollback<bool> self(m_selfScroll, true);
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void ListContainer::scrollContentsBy(int, int dy)
{
    layoutRows();
    // The list's own moves ask for nothing: a load that added no rows closes its footer, which
    // may cut the position back to the end, and must not ask again at once.
    if (m_selfScroll)
        return;
    if (m_windowOfPages)
        readerMoved(dy < 0 ? 1 : -1);  // the scroll bar, dragged or set by a caller
    else
        loadIfNearEnd();
}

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
    showPressMark(m_pressRow);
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
    if (row >= 0 && row == m_pressRow) {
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
}

void ListContainer::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    updateFocusFrame();
}

}  // namespace toolkit
