#include "toolkit/ListContainer.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"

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

    // The colour of what the frame outlines.
    QColor under = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The focus came with a click, or the mouse is in use since: the list shows no mark.
        if (!FocusRing::keyboardInUse())
            return;
        QPainter p(this);
        FocusRing::paint(p, rect(), under);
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
    return m_refreshing ? kHeaderHeight : int(m_pull);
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
        m_headerSpinner->setProgress(m_refreshing ? -1.0 : std::min(1.0, m_pull / kPullThreshold));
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

void ListContainer::refresh()
{
    if (!m_onRefresh || m_refreshing)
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
    if (!m_onLoad || m_refreshing || m_footerState == FooterState::Loading || m_footerState == FooterState::NoMore)
        return;
    m_footerState = FooterState::Loading;
    layoutRows();
    whenSettled(m_onLoad(), this, [this] { finishLoad(); });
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
    const QString text = loading ? QString() : m_footerTexts.value(int(m_footerState));
    m_footerLabel->setText(text);
    m_footerLabel->setVisible(!text.isEmpty());
}

void ListContainer::maybeLoad(bool pastTheEnd)
{
    if (!m_onLoad || rowCount() == 0)
        return;
    pastTheEnd = pastTheEnd && m_loadPastTheEnd;
    if (m_footerState == FooterState::Failed && !pastTheEnd)
        return;
    const QScrollBar* bar = verticalScrollBar();
    const bool nearEnd = bar->maximum() > 0 && bar->value() >= bar->maximum() - m_loadThreshold;
    if (nearEnd || pastTheEnd)
        loadMore();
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
    verticalScrollBar()->setValue(0);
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
        bar->setValue(rowTop);
    else if (rowBottom > bar->value() + visible)
        bar->setValue(rowBottom - visible);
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
    // The current row stays one in sight while the list has the focus: after Page Down or a wheel
    // turn the mark, and Return with it, moves to the nearest row still shown.
    if (hasFocus() && m_current >= 0 && m_current < rowCount() && viewport()->height() > headerExtent()) {
        const int top = verticalScrollBar()->value();
        const int bottom = top + viewport()->height() - headerExtent();
        if (m_offsets[std::size_t(m_current) + 1] <= top) {
            int row = rowAt(QPoint(0, headerExtent()));
            if (row >= 0 && m_offsets[std::size_t(row)] < top && row + 1 < rowCount() && m_offsets[std::size_t(row) + 2] <= bottom)
                ++row;  // the first row shown whole
            if (row >= 0)
                m_current = row;
        } else if (m_offsets[std::size_t(m_current)] >= bottom) {
            int row = rowAt(QPoint(0, viewport()->height() - 1));
            if (row < 0)
                row = rowCount() - 1;
            if (row > 0 && m_offsets[std::size_t(row) + 1] > bottom && m_offsets[std::size_t(row) - 1] >= top)
                --row;  // the last row shown whole
            m_current = row;
        }
    }
    QWidget* w = hasFocus() ? rowWidget(m_current) : nullptr;
    auto* frame = static_cast<FocusFrame*>(m_focusFrame);
    if (w) {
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

void ListContainer::resizeEvent(QResizeEvent* event)
{
    // A list scrolled to its end keeps its last row in sight when it gets shorter.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
    QAbstractScrollArea::resizeEvent(event);
    layoutRows();
    if (atEnd)
        bar->setValue(bar->maximum());
}

void ListContainer::scrollContentsBy(int, int)
{
    layoutRows();
    maybeLoad(false);
}

void ListContainer::wheelEvent(QWheelEvent* event)
{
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
        const bool atEnd = bar->value() == bar->maximum();
        QAbstractScrollArea::wheelEvent(event);
        if (notches < 0 && atEnd)
            maybeLoad(true);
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
        if (target > bar->maximum() && !m_dragAskedMore) {
            m_dragAskedMore = true;
            maybeLoad(true);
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
    switch (event->key()) {
    case Qt::Key_Down:
        setCurrentRow(m_current + 1);
        break;
    case Qt::Key_Up:
        setCurrentRow(std::max(0, m_current - 1));
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(rowCount() - 1);
        break;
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
