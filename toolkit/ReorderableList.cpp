/*
 * Shows factory-made row widgets in a scrolling column and lets the user select, activate and
 * reorder them. Mouse events on the rows and the content come in through eventFilter, keys through
 * keyPressEvent; both end in setCurrentRow, move or the activated signal. Rows are numbered from
 * 0, while a drop target is a gap: gap i lies before row i, and gap rowCount() after the last. The
 * list does not rearrange its widgets in move: it emits moved, and the new order has to come from
 * the listener.
 */
#include "toolkit/ReorderableList.h"

#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/FocusRingFrame.h"
#include "toolkit/FocusTools.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace toolkit {

ReorderableList::ReorderableList(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("reorderableRows"));
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch stays behind the rows, which are inserted before it, and keeps them at the top
    // when they don't fill the view.
    m_layout->addStretch(1);
    m_content->installEventFilter(this);
    setWidget(m_content);
    m_dropMark = new QFrame(m_content);
    m_dropMark->setObjectName(QStringLiteral("reorderDropMark"));
    m_dropMark->setStyleSheet(QStringLiteral("background:#24459D;"));
    m_dropMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dropMark->hide();
    // The ring around the current row, drawn over it; a click marks nothing (the mouse shows where
    // it is), the next key brings the ring back.
    m_focusFrame = new FocusRingFrame(m_content);
    m_focusFrame->setObjectName(QStringLiteral("reorderFocusRing"));
    m_focusFrame->hide();

    AccessibleItems items;
    items.role = QAccessible::List;
    items.itemRole = QAccessible::ListItem;
    items.count = [this] { return rowCount(); };
    items.name = [this](int i) {
        QWidget* row = rowWidget(i);
        if (!row)
            return QString();
        return row->accessibleName().isEmpty() ? visibleTextsOf(row) : row->accessibleName();
    };
    items.rect = [this](int i) {
        QWidget* row = rowWidget(i);
        // Mapped into the list's own coordinates, so the scroll position is counted in.
        return row ? QRect(row->mapTo(this, QPoint(0, 0)), row->size()) : QRect();
    };
    items.press = [this](int i) {
        if (i >= 0 && i < rowCount())
            emit activated(i);
    };
    items.current = [this] { return m_current; };
    setAccessibleItems(this, std::move(items));
}

void ReorderableList::setRowCount(int count)
{
    // Rows are deleted later, not here, since a listener of moved or activated may rebuild the
    // list while the event filter is still handling an event of one of them.
    for (QWidget* row : m_rows)
        row->deleteLater();
    m_rows.clear();
    for (int i = 0; i < count && m_factory; ++i) {
        QWidget* row = m_factory(i);
        row->setParent(m_content);
        row->installEventFilter(this);
        m_layout->insertWidget(i, row);
        m_rows.push_back(row);
    }
    // With a count of 0 this gives -1, which stands for no current row.
    if (m_current >= count)
        m_current = count - 1;
    // Lays the new rows out now; the ring takes its place from the row's geometry on the next
    // line.
    m_layout->activate();
    updateFocusFrame();
}

QWidget* ReorderableList::rowWidget(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)] : nullptr;
}

void ReorderableList::setCurrentRow(int row)
{
    if (rowCount() == 0)
        row = -1;
    else
        row = std::clamp(row, 0, rowCount() - 1);
    m_current = row;
    if (QWidget* w = rowWidget(row))
        scrollIntoView(this, w);
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

int ReorderableList::rowAt(const QPoint& contentPos) const
{
    for (int i = 0; i < rowCount(); ++i)
        if (m_rows[size_t(i)]->geometry().contains(contentPos))
            return i;
    return -1;
}

int ReorderableList::rowIndexOf(const QWidget* row) const
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), row);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

// The middle of a row decides between the gap above and the one below. With three rows 40 pixels
// high, y = 10 gives gap 0, y = 30 gives gap 1 and y = 110 gives gap 3.
int ReorderableList::gapAt(const QPoint& contentPos) const
{
    for (int i = 0; i < rowCount(); ++i) {
        const QRect g = m_rows[size_t(i)]->geometry();
        if (contentPos.y() < g.center().y())
            return i;
    }
    return rowCount();
}

void ReorderableList::move(int from, int to)
{
    // A drop on either side of the row itself leaves it where it is.
    if (from < 0 || from >= rowCount() || to < 0 || to > rowCount() || to == from || to == from + 1)
        return;
    // The gap is counted with the row still in its old place; taking it out moves the later ones
    // up by one. Row 1 dropped in gap 3 ends as row 2, dropped in gap 0 as row 0.
    m_current = to > from ? to - 1 : to;
    // m_current is set before the signal, so a listener that calls setRowCount already finds the
    // new index. setCurrentRow then clamps it to the rows that exist afterwards and scrolls there.
    emit moved(from, to);
    setCurrentRow(m_current);
}

void ReorderableList::showDropMark(int gap)
{
    if (gap < 0) {
        m_dropMark->hide();
        return;
    }
    int y = 0;
    if (gap < rowCount())
        y = m_rows[size_t(gap)]->geometry().top();
    else if (rowCount() > 0)
        y = m_rows.back()->geometry().bottom();
    // Three pixels centred on the edge: for a row starting at y = 40 the mark covers 39 to 41. At
    // the top it is held at 0 so as not to be cut off.
    m_dropMark->setGeometry(0, std::max(0, y - 1), m_content->width(), 3);
    m_dropMark->show();
    m_dropMark->raise();
}

void ReorderableList::updateFocusFrame()
{
    QWidget* w = rowWidget(m_current);
    if (!w || !hasFocus()) {
        m_focusFrame->hide();
        return;
    }
    static_cast<FocusRingFrame*>(m_focusFrame)->under = FocusRing::backgroundOf(w);
    m_focusFrame->setGeometry(w->geometry());
    m_focusFrame->update();
    m_focusFrame->show();
    m_focusFrame->raise();
}

bool ReorderableList::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != m_content && !std::count(m_rows.begin(), m_rows.end(), widget)))
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    // The ring is not in the layout, so it has to be moved whenever a row or the content changes
    // place or size.
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        updateFocusFrame();
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        // Positions are kept in content coordinates, so press, move and release stay comparable
        // across rows and while the view scrolls.
        const QPoint at = widget->mapTo(m_content, e->position().toPoint());
        // A press on a row is that row's, even before the layout has placed a row just added
        // (its geometry may still overlap the first row's).
        m_pressRow = widget == m_content ? rowAt(at) : rowIndexOf(widget);
        m_pressPos = at;
        m_dragging = false;
        setFocus(Qt::MouseFocusReason);
        if (m_pressRow >= 0)
            setCurrentRow(m_pressRow);
        // A press on a row is consumed here; one on the empty part of the content goes on to the
        // base class.
        return m_pressRow >= 0;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_pressRow < 0 || !(e->buttons() & Qt::LeftButton))
            break;
        const QPoint at = widget->mapTo(m_content, e->position().toPoint());
        // Until the pointer has gone the platform's drag distance the gesture is still a click,
        // and it remains one when reordering is off.
        if (!m_dragging && m_reorderable && (at - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
            m_dragging = true;
        if (m_dragging) {
            showDropMark(gapAt(at));
            // Scrolls when the pointer comes within 20 pixels of the upper or lower edge, so a
            // drag can reach gaps out of view.
            ensureVisible(at.x(), at.y(), 0, 20);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || m_pressRow < 0)
            break;
        const QPoint at = widget->mapTo(m_content, e->position().toPoint());
        const int from = m_pressRow;
        const bool dragged = m_dragging;
        // The press is forgotten before move or activated is called, as their listeners may
        // replace the rows.
        m_pressRow = -1;
        m_dragging = false;
        m_dropMark->hide();
        // The widget that took the press also gets the release, even when the pointer has left it;
        // outside its own area the row is looked up by position. Letting go elsewhere than on the
        // pressed row activates nothing.
        const int releasedOn = widget == m_content ? rowAt(at) : (widget->rect().contains(e->position().toPoint()) ? rowIndexOf(widget) : rowAt(at));
        if (dragged)
            move(from, gapAt(at));
        else if (releasedOn == from)
            emit activated(from);
        return true;
    }
    default:
        break;
    }
    // The base class filters the content widget too and adjusts its scroll bars when that is
    // resized, so events not consumed above must reach it.
    return QScrollArea::eventFilter(watched, event);
}

void ReorderableList::keyPressEvent(QKeyEvent* event)
{
    const bool alt = m_reorderable && (event->modifiers() & Qt::AltModifier);
    const int row = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        // Gap row - 1 is the one above the previous row. On the first row, or with none current,
        // move rejects the request.
        alt ? move(row, row - 1) : setCurrentRow(row < 0 ? 0 : row - 1);
        return;
    case Qt::Key_Down:
        // Gap row + 1 is the row's own lower edge, so one step down means gap row + 2: row 1 goes
        // to gap 3 and becomes row 2. On the last row that gap is out of range and nothing moves.
        alt ? move(row, row + 2) : setCurrentRow(row + 1);
        return;
    case Qt::Key_Home:
        alt ? move(row, 0) : setCurrentRow(0);
        return;
    case Qt::Key_End:
        alt ? move(row, rowCount()) : setCurrentRow(rowCount() - 1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without a current row the key is still consumed, but does nothing.
        if (row >= 0 && row < rowCount())
            emit activated(row);
        return;
    default:
        QScrollArea::keyPressEvent(event);
    }
}

void ReorderableList::focusInEvent(QFocusEvent* event)
{
    QScrollArea::focusInEvent(event);
    // The first focus picks row 0, so that the ring and the keys have a row to start from.
    if (m_current < 0 && rowCount() > 0)
        m_current = 0;
    updateFocusFrame();
    reportCurrentItem(this, m_current);
}

void ReorderableList::focusOutEvent(QFocusEvent* event)
{
    QScrollArea::focusOutEvent(event);
    updateFocusFrame();
}

}  // namespace toolkit
