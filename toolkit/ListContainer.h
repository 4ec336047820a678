#pragma once

#include "toolkit/Future.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <unordered_map>
#include <vector>

class QLabel;

namespace toolkit {

class Spinner;

// A scrolling list with pull-to-refresh and load-more that stays fast with any number of rows.
//
// Rows are widgets made by the screen, but only the rows on screen exist: the container asks a
// delegate to create a row widget of a given kind, binds it to a row index, and when the row
// scrolls out of view puts the widget back in a pool of its kind, to be bound to the next row
// that scrolls in. 10,000 rows cost as many widgets as fit in the window.
//
//     ListContainer::RowDelegate rows;
//     rows.kind = [c](int row) { return c->rows[row].isDayHeader ? 0 : 1; };
//     rows.create = [](int kind) -> QWidget* { return kind == 0 ? new DayHeader : new OrderCard; };
//     rows.bind = [c](QWidget* w, int row) { ... fill w from c->rows[row] ... };
//     list->setDelegate(rows);
//     list->setRowCount(c->rows.size());           // after a first page or a refresh
//     list->appendRows(added);                       // after a further page
//
// Row heights: a bound widget is measured (heightForWidth, else sizeHint, within its minimum
// and maximum heights); rows not yet seen are estimated with the last height measured for their
// kind. A row whose measured height differs from the estimate moves the rows after it, never
// the rows on screen above it.
//
// Pull-to-refresh: at the top of the list, a drag downwards or a wheel turned up pulls the header
// indicator out; let go pulled far enough (the drag released, or the wheel at rest for a moment),
// the header spins and `onRefresh` runs, once per drag or wheel gesture. Only a wheel gesture that
// begins at the top pulls: the notches that carry a scroll up to the top stop there. The header
// closes when the future returned by `onRefresh` settles. F5 refreshes from the keyboard,
// refresh() from code. A refresh also clears a "no more" or "failed" footer.
//
// Load-more: the reader scrolling to within `loadThreshold` pixels of the end (200 by default),
// with the wheel, the scroll bar, a drag or the keys, or pushing on at the very end (also when the
// rows do not fill the window), starts `onLoad` while the footer spins beside its "loading" text,
// if any; the footer closes when its future settles. The list's own moves (rows replaced, a
// resize) ask nothing. Nothing starts while a load or a refresh runs, nor once the footer says
// there is no more. A failed footer asks again only when the reader moves to the very end or
// pushes on there, never by mere position.
//
// A list without a "past the end" pull (setLoadWhenPulledPastTheEnd(false)) asks for more by
// position only, so a list that fits in its window never asks.
//
// A window of pages (setWindowOfPages(true), for a list whose loads replace its rows and show
// them from the top): the end and the top ask only when the reader's own move reaches them (the
// wheel, the keys, a drag, the scroll bar), never when the list moves by itself (rows replaced,
// a resize, scrollToTop() and the other jumps from code), so a page turn never sets off the next
// one. Reaching the top (the wheel turned up, a drag down, Up on the first row, Home, Page Up, the
// scroll bar) starts `onLoadPrevious` while the header spins; Down stops on the last row and turns
// the page when pressed there. Nothing here waits for the wheel to pause: each notch counts,
// except the glide a touchpad adds after the fingers lift, which would glide on past a turn.
//
// Fixed content (a summary card and a few sections under a pull-to-refresh header) is a list of
// a few rows with one kind per row: each row's widget is created once and kept in its pool.
// With setKeepsEveryRow(true) every row stays bound and shown wherever the list is scrolled, so
// the controls inside a row scrolled out of sight keep their place in the Tab order and in a
// screen reader's tree (a row out of sight reads as off screen), and come back into sight when
// the keys reach them.
//
// Empty list: setEmptyWidget() shows a widget (an "inbox" picture) in the middle; pull-to-refresh
// still works over it.
//
// Rows with parts (RowDelegate::parts, the lines of an opened row): Down from the row goes
// through its parts before the next row, Up goes back through them, each outlined and read as an
// item of its own; Return on a part does nothing.
//
// Keyboard: the list takes focus; Up and Down move the current row (outlined), Home, End,
// Page Up and Page Down scroll (Home and End to the very top and end), Return, Enter and Space
// activate the current row; Down on the last row and Up on the first push on past that end. The
// current row is always wholly in sight, with room for its ring (FocusRing::viewClearance) where
// the view cuts into the rows: after a scroll the mark moves to the nearest row shown whole, and
// a row the keys move to is scrolled in with the headings right above it. A
// click on a row (a press and release on the same row without dragging) activates it, and the
// row is shaded while pressed; a row's own buttons take their clicks themselves. The shade ends
// with the press even where a row widget handles the release itself, and a drag ends as a
// scroll, never as a click on the row it ends over.
//
// A window of pages whose loads move the window (setHasPrevious/setHasMore say what lies beyond
// its ends; shiftRows() takes the moved window in): the rows kept stay where the reader saw them,
// the current row with them, and the list moves on from there.
//
// Room at the end: setEndSpace() lets the last row scroll clear of a button floating over the
// list's bottom edge.
class ListContainer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class FooterState {
        Idle,     // nothing shown
        Loading,  // spinner (set by the container while `onLoad` runs)
        NoMore,   // the footer's "no more" text, if any; load-more stops until a refresh
        Failed,   // the footer's "failed" text, if any; a new pull past the end tries again
    };

    struct RowDelegate {
        // The kind of a row; rows of one kind share a pool of widgets. Absent: every row is 0.
        std::function<int(int row)> kind;
        // A new, empty row widget of that kind. The container owns it.
        std::function<QWidget*(int kind)> create;
        // Fills a (possibly reused) widget of the row's kind with the row's data.
        std::function<void(QWidget* widget, int row)> bind;
        // Whether rows of a kind only space other rows apart (a band between groups): the keys
        // pass over them and screen readers do not list them. Absent: no kind does.
        std::function<bool(int kind)> spacer;
        // Whether rows of a kind head the rows after them (a day's date over its orders): the keys
        // and a click pass over them as over a spacer, while a screen reader reads them, as
        // headings. Absent: no kind does.
        std::function<bool(int kind)> heading;
        // The parts of a bound row that the keys stop on after the row itself, top to bottom
        // (the lines an opened row shows), each a child of the row widget. Absent or empty: the
        // row is one stop.
        std::function<QList<QWidget*>(QWidget* widget, int row)> parts;
    };

    // Returns when the work is done; the indicator closes then (a ready future closes it at once).
    using Action = std::function<Future<Done>()>;

    explicit ListContainer(QWidget* parent = nullptr);
    ~ListContainer() override;

    void setDelegate(RowDelegate delegate);
    // The rows were replaced: every shown row is bound again; the scroll position is kept
    // where possible (scrollToTop() after a refresh if wanted).
    void setRowCount(int count);
    // `count` rows were added at the end; the rows on screen stay as they are.
    void appendRows(int count);
    // The rows are a window over a longer list that moved: the old row r is now row r + shift,
    // rows that left the window are gone, new rows fill the rest (`count` in all), and every row
    // kept is bound again. The current row, when in sight, else the row at the top of the view,
    // stays where it was drawn.
    void shiftRows(int count, int shift);
    // Binds the row again when it is on screen and measures it anew.
    void updateRow(int row);
    // Measures the row's bound widget anew without binding it again (its height is animating).
    void remeasureRow(int row);
    int rowCount() const { return int(m_heights.size()); }
    // The row's height as last measured (or estimated before it was seen).
    int rowHeight(int row) const { return row >= 0 && row < rowCount() ? m_heights[std::size_t(row)] : 0; }

    void setEmptyWidget(QWidget* widget);

    void setOnRefresh(Action onRefresh);
    void setOnLoad(Action onLoad);
    // The rows before the first one (a window of pages); none: reaching the top asks nothing.
    void setOnLoadPrevious(Action onLoadPrevious);
    // Whether rows may follow the last one (none: always). While it says no, reaching the end
    // asks nothing and shows no loading row.
    void setHasMore(std::function<bool()> hasMore) { m_hasMore = std::move(hasMore); }
    // Whether rows lie before the first one, for `onLoadPrevious` (none: always).
    void setHasPrevious(std::function<bool()> hasPrevious) { m_hasPrevious = std::move(hasPrevious); }
    void refresh();
    void loadMore();
    void loadPrevious();
    bool isRefreshing() const { return m_refreshing; }
    bool isLoadingPrevious() const { return m_loadingPrevious; }
    FooterState footerState() const { return m_footerState; }
    void setFooterState(FooterState state);
    void setFooterText(FooterState state, const QString& text);
    // What a screen reader calls the footer's spinning indicator; nothing of it is drawn.
    void setFooterSpinnerName(const QString& name);
    void setLoadThreshold(int pixels) { m_loadThreshold = pixels; }
    void setLoadWhenPulledPastTheEnd(bool enabled) { m_loadPastTheEnd = enabled; }
    void setWindowOfPages(bool enabled) { m_windowOfPages = enabled; }
    // Every row bound and shown, in sight or not (fixed content of a few rows; see above).
    void setKeepsEveryRow(bool keep);
    bool keepsEveryRow() const { return m_keepEveryRow; }
    void setIndicatorColor(const QColor& color);
    // Blank pixels after the last row (and footer), for a button that floats over the list's end.
    void setEndSpace(int pixels);
    // A pressed row is shaded until the press ends (on by default).
    void setPressHighlight(bool enabled) { m_pressHighlight = enabled; }
    bool isPressHighlightShown() const;
    // Whether a row opens something when clicked or pressed by Return (on by default). Rows that
    // open nothing are still read and reached by the keys, but a screen reader is offered no
    // press action on them, which would do nothing.
    void setRowsOpen(bool open) { m_rowsOpen = open; }
    bool rowsOpen() const { return m_rowsOpen; }

    void scrollToTop();
    // To the very end, past the last row's room (like scrollToTop(), a jump that asks nothing in
    // a window of pages).
    void scrollToEnd();
    void scrollToRow(int row);
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // The part of the current row the keyboard is on (-1: the row itself), and its widget.
    int currentPart() const;
    QWidget* currentPartWidget() const;
    // Moves the keyboard to a part of the current row (-1: the row itself).
    void setCurrentPart(int part);

    // The widget bound to `row`, or nullptr when the row is not on screen.
    QWidget* rowWidget(int row) const;
    // The row a widget is bound to, or -1.
    int rowOfWidget(const QWidget* widget) const;
    // Row at a point of the viewport, or -1.
    int rowAt(const QPoint& viewportPos) const;
    // How many row widgets the delegate was asked to create so far.
    int createdRowWidgets() const { return m_created; }
    // Pixels the header is pulled out (0 when neither pulled nor refreshing).
    int headerExtent() const;
    // Whether a wheel gesture is under way: its notches may still come (it ends after a pause).
    bool isWheelGestureUnderWay() const { return m_wheelGesture; }

signals:
    void rowActivated(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Bound {
        QWidget* widget = nullptr;
        int kind = 0;
    };

    int kindOf(int row) const;
    QList<QWidget*> partsOf(int row) const;
    void markParts(QWidget* widget, int row);
    void scrollToPart(QWidget* part);
    bool isSpacer(int row) const;
    bool isHeading(int row) const;
    // Whether the keys stop on the row: neither a spacer nor a heading.
    bool isStop(int row) const;
    // The first row from `row` on in `direction` (1 down, -1 up) that the keys stop on, or -1.
    int stopFrom(int row, int direction) const;
    // The stretch of the rows, in the rows' own pixels, that the keyboard's row must lie within.
    std::pair<int, int> sightOfKeys() const;
    bool inSightOfKeys(int row) const;
    void scrollRowIn(int row);
    // The stop nearest to the `direction` edge of that stretch (1 the top, -1 the bottom) that lies
    // wholly within it, or -1.
    int stopInSight(int direction) const;
    int estimate(int kind) const;
    int measure(QWidget* widget) const;
    void setHeight(int row, int height);
    void rebuildOffsets(int from);
    void reestimateAll();
    int contentHeight() const;
    int footerHeight() const;
    void updateScrollRange();
    void layoutRows();
    bool bindWindow(int& anchorShift);
    void placeWidgets();
    void recycle(int row);
    bool recycleOutside(int first, int last);
    void recycleAll();
    void loadIfNearEnd();
    void readerMoved(int direction);
    void jumpTo(int value);
    void setPull(double pixels);
    void releasePull();
    void finishRefresh();
    void finishLoad();
    void updateFooter();
    void updateFocusFrame();
    void showPressMark(int row);
    void endPress();
    void endWheelGesture();

    RowDelegate m_delegate;
    std::vector<int> m_heights;
    std::vector<int> m_kinds;
    std::vector<char> m_measured;
    std::vector<int> m_offsets {0};
    QHash<int, int> m_kindHeight;
    int m_defaultHeight = 48;
    int m_measureWidth = -1;
    std::unordered_map<int, Bound> m_bound;
    QHash<int, QList<QWidget*>> m_pool;
    int m_created = 0;
    bool m_inLayout = false;

    QPointer<QWidget> m_empty;
    QWidget* m_header = nullptr;
    Spinner* m_headerSpinner = nullptr;
    QWidget* m_footer = nullptr;
    Spinner* m_footerSpinner = nullptr;
    QLabel* m_footerLabel = nullptr;
    QWidget* m_focusFrame = nullptr;
    QWidget* m_pressMark = nullptr;
    bool m_pressHighlight = true;
    bool m_rowsOpen = true;

    Action m_onRefresh;
    Action m_onLoad;
    Action m_onLoadPrevious;
    std::function<bool()> m_hasMore;
    std::function<bool()> m_hasPrevious;
    bool m_refreshing = false;
    bool m_loadingPrevious = false;
    bool m_windowOfPages = false;
    bool m_keepEveryRow = false;
    // The scroll position is being set by the list itself, or by a reader's event that asks
    // for itself once it is handled: the move asks nothing on its own.
    bool m_selfScroll = false;
    // A resize, or a scroll to a row, under way: the current row is kept (scrolled into sight),
    // not moved into sight.
    bool m_keepCurrent = false;
    int m_refreshGeneration = 0;
    FooterState m_footerState = FooterState::Idle;
    QHash<int, QString> m_footerTexts;
    int m_loadThreshold = 200;
    bool m_loadPastTheEnd = true;
    int m_endSpace = 0;
    double m_pull = 0;
    // A wheel gesture: notches that follow each other with no pause as long as this timer.
    QTimer m_wheelGestureEnd;
    bool m_wheelGesture = false;
    bool m_wheelMayPull = false;
    int m_wheelDirection = 0;  // 1 up, -1 down, 0 none yet

    QPoint m_pressPos;
    int m_pressValue = 0;
    int m_pressRow = -1;
    bool m_pressed = false;
    int m_pressSerial = 0;
    bool m_dragging = false;
    bool m_dragAskedMore = false;
    bool m_dragAskedPrevious = false;
    int m_current = -1;
    int m_partRow = -1;  // the row whose part the keyboard is on (the part holds while it is current)
    int m_part = -1;
};

}  // namespace toolkit
