/*
 * Shows a scrolling list of months on which a start and an end day are chosen by mouse, keyboard
 * or screen reader. CalendarPageState decides what a tap does to the selection and which colours a
 * day gets; CalendarMonth paints one month and turns input into calls of moveCursor and tap on the
 * page. An accepted tap changes the state, then the StatisticsRange, then runs the callback and
 * repaints. The cursor is separate from the selection: moving it chooses nothing. Chosen times are
 * epoch seconds, with 0 for an end not chosen yet.
 */
#include "widget/CalendarPage.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/AccessibleItems.h"
#include "toolkit/FocusRing.h"
#include "toolkit/Label.h"
#include "toolkit/ScreenAdapter.h"
#include "toolkit/Translations.h"
#include "utils/dates/StatisticsRange.h"

#include <QAccessible>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The present moment and today's midnight come from the same instant, so the days that can be
// picked and the days painted as future are judged by one clock reading.
CalendarPageState::CalendarPageState(const QDateTime& now, StatisticsCalendarShape calendarShape)
    : shape(calendarShape), m_now(now.toSecsSinceEpoch()), m_todayMidnight(StatisticsRange::midnight(now.toLocalTime().date()))
{
    months = _getMonths(now.toLocalTime().date(), shape.months);
    // Sunday first in every language, as the date picker's week.
    for (const char* key : {"周日", "周一", "周二", "周三", "周四", "周五", "周六"})
        weekdayNames << tr_(QString::fromUtf8(key));
    for (const char* key : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
        monthNames << tr_(QString::fromUtf8(key));
}

std::vector<QDate> CalendarPageState::_getMonths(const QDate& today, int count)
{
    std::vector<QDate> out;
    // Counting from the 1st keeps addMonths from shortening a day such as the 31st. The list runs
    // oldest first and ends with the current month: in March a count of 3 gives offsets -2, -1 and
    // 0, so January, February and March.
    const QDate first(today.year(), today.month(), 1);
    for (int i = 0; i < count; ++i)
        out.push_back(first.addMonths(i - (count - 1)));
    return out;
}

int CalendarPageState::leadingBlanks(const QDate& month, bool sundayOpensFullRow)
{
    const int weekday = QDate(month.year(), month.month(), 1).dayOfWeek();  // Monday 1 … Sunday 7
    // A month that opens on Sunday gets 0 blanks, or 7 (a whole empty row) when sundayOpensFullRow
    // is set. Other weekdays are the same either way: Monday 1, Saturday 6.
    return sundayOpensFullRow ? weekday : weekday % 7;
}

int CalendarPageState::daysIn(const QDate& month)
{
    return month.daysInMonth();
}

QColor CalendarPageState::getCircleColor(const QDate& month, int day) const
{
    const qint64 t = StatisticsRange::midnight(QDate(month.year(), month.month(), day));
    // A complete range includes both ends: the end is stored as the end of its day, so that day's
    // midnight still falls inside.
    if (selectedStartTime != 0 && selectedEndTime != 0)
        return (t >= selectedStartTime && t <= selectedEndTime) ? rangeFill : QColor(Qt::transparent);
    if (selectedStartTime != 0 && t == selectedStartTime)
        return rangeFill;
    // Full transparency tells paintEvent to draw no circle.
    return QColor(Qt::transparent);
}

QColor CalendarPageState::getNumColor(const QDate& month, int day) const
{
    const qint64 t = StatisticsRange::midnight(QDate(month.year(), month.month(), day));
    // Tested before the range, so a day after today keeps the future colour even when a range
    // handed in reaches past today.
    if (t > m_todayMidnight)
        return futureNumber;
    if (selectedStartTime != 0 && selectedEndTime != 0)
        return (t >= selectedStartTime && t <= selectedEndTime) ? rangeNumber : defaultNumber;
    return darkNumber;
}

bool CalendarPageState::canPick(const QDate& date) const
{
    // Today's midnight has passed by the moment the page was built, tomorrow's has not. The
    // accessible cells use the same test for their enabled state.
    return StatisticsRange::midnight(date) < m_now;
}

// Moves the selection one step: nothing chosen, then a start, then a full range, then a new start.
// Gives false when the tap changed nothing, and CalendarPage::tap then tells nobody.
bool CalendarPageState::tapDay(const QDate& date)
{
    const qint64 t = StatisticsRange::midnight(date);
    if (!canPick(date))
        return false;
    if (selectedStartTime == 0 && selectedEndTime == 0) {
        selectedStartTime = t;
    } else if (selectedEndTime == 0) {
        // With the 10th as start, a tap on the 14th completes the range 10 to 14, a tap on the 7th
        // moves the start there and leaves the end open, and a tap on the 10th again changes
        // nothing.
        if (t > selectedStartTime)
            selectedEndTime = StatisticsRange::dayEnd(date);
        else if (t < selectedStartTime)
            selectedStartTime = t;
        else
            return false;
    } else {
        if (t == selectedStartTime || t == selectedEndTime)
            return false;
        // A tap on a complete range does not stretch it: the tapped day opens a new range, whose
        // end waits for the next tap.
        selectedStartTime = t;
        selectedEndTime = 0;
    }
    return true;
}

// One month: its title and a seven-column grid of day circles, painted.
class CalendarMonth : public QWidget {
public:
    // Reads the month names from the page's state, so the page must have built its state before it
    // creates its months.
    CalendarMonth(CalendarPage* page, const QDate& month) : QWidget(page), m_page(page), m_month(month)
    {
        setFixedHeight(toolkit::scaledHeight(300));
        setFocusPolicy(Qt::ClickFocus);
        const auto& st = page->m_state;
        m_title = st.monthNames.at(month.month() - 1) + QLatin1Char(' ') + QString::number(month.year());
        setAccessibleName(m_title);
        // A reader finds the month as a grid of its days: each day a cell of its own, named by
        // its date, the keyboard's day focused, the chosen days (the start, the end and all in
        // between) selected.
        toolkit::AccessibleItems days;
        days.role = QAccessible::Table;
        days.itemRole = QAccessible::Cell;
        days.count = [this] { return CalendarPageState::daysIn(m_month); };
        days.name = [this](int i) { return dayName(i + 1); };
        days.rect = [this](int i) { return cellRect(i + 1).toRect(); };
        // A press from a screen reader takes the same path as a mouse click. Items count from 0
        // and days from 1, hence the + 1 here and the - 1 for the current item.
        days.press = [this](int i) {
            const QDate date(m_month.year(), m_month.month(), i + 1);
            m_page->moveCursor(date, false);
            m_page->tap(date);
        };
        // -1 says that the cursor is in another month and no cell here is current.
        days.current = [this] { return holds(m_page->m_cursor) ? m_page->m_cursor.day() - 1 : -1; };
        days.selected = [this](int i) { return isChosen(i + 1); };
        days.enabled = [this](int i) { return m_page->m_state.canPick(QDate(m_month.year(), m_month.month(), i + 1)); };
        toolkit::setAccessibleItems(this, std::move(days));
    }

    QString dayName(int day) const { return QString::number(day) + QLatin1Char(' ') + m_title; }

    // Whether the day is the chosen start, the chosen end or a day between them.
    bool isChosen(int day) const
    {
        // Has to agree with getCircleColor, so that the days a reader hears as selected are the
        // ones painted filled. CalendarPage::tap also compares its results before and after a tap
        // to find the changed days.
        const auto& st = m_page->m_state;
        const qint64 t = StatisticsRange::midnight(QDate(m_month.year(), m_month.month(), day));
        if (st.selectedStartTime != 0 && st.selectedEndTime != 0)
            return t >= st.selectedStartTime && t <= st.selectedEndTime;
        return st.selectedStartTime != 0 && t == st.selectedStartTime;
    }

    QDate month() const { return m_month; }
    bool holds(const QDate& date) const { return date.year() == m_month.year() && date.month() == m_month.month(); }

    // A Tab stop while it holds the cursor (its day the focused cell).
    void followCursor()
    {
        // moveCursor calls this on each month, so the month the cursor left gives up its Tab stop
        // as the new one gains it, and the page keeps a single stop.
        setFocusPolicy(holds(m_page->m_cursor) ? Qt::StrongFocus : Qt::ClickFocus);
        update();
    }

    QRectF cellRect(int day) const
    {
        // With 3 blanks, day 16 has index 18: row 2, column 4 counted from 0, or column 2 when the
        // layout is right to left.
        const int index = m_page->m_state.leadingBlanksOf(m_month) + day - 1;
        const double cellW = width() / 7.0;
        const double top = titleHeight();
        // Six rows always suffice: at most 7 blanks and 31 days make 38 of the 42 cells. Shorter
        // months leave the lower rows empty.
        const double rowH = (height() - top) / 6.0;
        int column = index % 7;
        if (layoutDirection() == Qt::RightToLeft)
            column = 6 - column;
        return QRectF(column * cellW, top + (index / 7) * rowH, cellW, rowH);
    }

    QRectF circleRect(int day) const
    {
        const QRectF cell = cellRect(day);
        // The shorter side of the cell less 6, which leaves 3 pixels free at each end of that
        // side, room for part of the focus ring.
        const double d = std::min(cell.width(), cell.height()) - 6;
        return QRectF(cell.center().x() - d / 2, cell.center().y() - d / 2, d, d);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto& st = m_page->m_state;
        p.setFont(FontStyleConstant::fontStylew500_16());
        p.setPen(QColor::fromRgba(0xFF291300));
        const QRectF title(toolkit::sw(16), 0, width() - toolkit::sw(32), titleHeight());
        // AlignAbsolute stops Qt from mirroring left and right by itself; the side is already
        // chosen here from the layout direction.
        p.drawText(title, Qt::AlignVCenter | Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                   m_title);
        p.setFont(FontStyleConstant::fontStylew400_16());
        const bool marked = toolkit::FocusRing::shows(this) && holds(m_page->m_cursor);
        for (int day = 1; day <= CalendarPageState::daysIn(m_month); ++day) {
            const QRectF cell = cellRect(day);
            const QRectF circle = circleRect(day);
            const QColor fill = st.getCircleColor(m_month, day);
            if (fill.alpha() > 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawEllipse(circle);
            }
            if (marked && day == m_page->m_cursor.day()) {
                // A ring around the day's circle, a gap of the page's white between them, so it
                // also shows around a day of the chosen range.
                const double out = 2 + toolkit::FocusRing::width / 2;
                p.setPen(QPen(toolkit::FocusRing::colourOn(Qt::white), toolkit::FocusRing::width));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(circle.adjusted(-out, -out, out, out));
            }
            p.setPen(st.getNumColor(m_month, day));
            // Padded to two digits: day 5 reads 05.
            p.drawText(cell, Qt::AlignCenter, QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // The reader lands on the day cell, not on the month around it.
        if (holds(m_page->m_cursor))
            toolkit::reportCurrentItem(this, m_page->m_cursor.day() - 1);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The whole cell answers, not just the circle. The title and the blank cells belong to no
        // day, so a click there does nothing.
        for (int day = 1; day <= CalendarPageState::daysIn(m_month); ++day) {
            if (cellRect(day).contains(event->position())) {
                const QDate date(m_month.year(), m_month.month(), day);
                // The mouse press has already given this month the focus by its focus policy, so
                // the cursor moves without asking for focus or scrolling.
                m_page->moveCursor(date, false);
                m_page->tap(date);
                return;
            }
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // In a right-to-left layout the next day stands to the left, so the arrows swap to follow
        // what is seen.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QDate cursor = m_page->m_cursor;
        QDate to;
        switch (event->key()) {
        case Qt::Key_Left: to = cursor.addDays(rtl ? 1 : -1); break;
        case Qt::Key_Right: to = cursor.addDays(rtl ? -1 : 1); break;
        // Seven days are one row of the grid. The result may lie in another month, to which
        // moveCursor then passes the focus.
        case Qt::Key_Up: to = cursor.addDays(-7); break;
        case Qt::Key_Down: to = cursor.addDays(7); break;
        // addMonths shortens the day where needed: from 31 March this goes to the last day of
        // February.
        case Qt::Key_PageUp: to = cursor.addMonths(-1); break;
        case Qt::Key_PageDown: to = cursor.addMonths(1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_page->tap(cursor);
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
        // Days after today cannot be picked: the cursor stops at today rather than resting
        // where Return does nothing.
        m_page->moveCursor(std::min(to, m_page->m_lastPickable), true);
    }

private:
    double titleHeight() const { return toolkit::sh(44); }

    // Not owned: the page holds the state and the cursor that the months share.
    CalendarPage* m_page;
    QDate m_month;
    QString m_title;
};

// Keeps the range by pointer without owning it and writes to it on each accepted tap, so the range
// must stay alive while the page can be tapped.
CalendarPage::CalendarPage(StatisticsRange* range, StatisticsCalendarShape shape, std::function<void()> onSelectionChanged,
                           QWidget* parent)
    : QWidget(parent), m_range(range), m_onSelectionChanged(std::move(onSelectionChanged)),
      m_state(StatisticsRange::clock()(), shape)
{
    // The page opens on the selection the range already holds.
    m_state.selectedStartTime = range->startTime;
    m_state.selectedEndTime = range->endTime;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, toolkit::scaledHeight(8), 0, toolkit::scaledHeight(8));
    headerRow->setSpacing(0);
    // Long weekday names (English) shrink, all by the same factor, to fit their seventh of the width.
    QFont font = FontStyleConstant::fontStylew400_14();
    // A seventh of the 375-unit design width, less 4 pixels so that neighbouring names do not
    // touch.
    const double column = toolkit::sw(375) / 7.0 - 4;
    double widest = 0;
    for (const QString& name : m_state.weekdayNames)
        widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(name));
    // For example, a column of 50 and a widest name of 70 bring a 14-pixel font down to 10. It
    // stops at 8 pixels.
    if (widest > column)
        font.setPixelSize(std::max(8, int(font.pixelSize() * column / widest)));
    for (const QString& name : m_state.weekdayNames) {
        auto* label = new toolkit::Label(name, header);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color:#787878;"));
        // The row layout mirrors itself in a right-to-left direction, which keeps the names above
        // the columns that cellRect mirrors by hand.
        headerRow->addWidget(label, 1);
    }
    layout->addWidget(header);
    auto* divider = new QFrame(this);
    toolkit::setDecorative(divider);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#E5E5E5;"));
    layout->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab stops at the month with the day cursor, never at the area around the months.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(pal);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    for (const QDate& month : m_state.months) {
        auto* w = new CalendarMonth(this, month);
        w->setParent(list);
        listLayout->addWidget(w);
        // Kept oldest first: moveCursor takes the front and back entries as the limits of the
        // cursor.
        m_monthWidgets.push_back(w);
    }
    m_scroll->setWidget(list);
    layout->addWidget(m_scroll, 1);

    // The cursor starts on today, in the month the page opens on (scrolled to the end).
    m_lastPickable = StatisticsRange::clock()().toLocalTime().date();
    // Has to follow the loop above, since moveCursor does nothing while there are no months. The
    // page is not shown yet, so no focus is asked for.
    moveCursor(m_lastPickable, false);
}

void CalendarPage::moveCursor(const QDate& date, bool focus)
{
    if (m_monthWidgets.empty() || !date.isValid())
        return;
    const QDate first = static_cast<CalendarMonth*>(m_monthWidgets.front())->month();
    const QDate lastMonth = static_cast<CalendarMonth*>(m_monthWidgets.back())->month();
    const QDate last(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth());
    // Moves past the edge stop there: the up arrow on the 3rd of the oldest month lands on its
    // 1st.
    m_cursor = std::clamp(date, first, last);
    for (QWidget* w : m_monthWidgets)
        static_cast<CalendarMonth*>(w)->followCursor();
    auto* month = static_cast<CalendarMonth*>(monthWidget(m_cursor));
    if (!month)
        return;
    // Keyboard moves ask for this; mouse and reader presses act on a cell already reached and
    // leave the scroll position alone.
    if (focus) {
        month->setFocus(Qt::OtherFocusReason);
        // ensureVisible expects coordinates of the scrolled list, not of the month. The margin of
        // one cell height keeps the neighbouring row in sight too.
        const QPoint centre = month->mapTo(m_scroll->widget(), month->circleRect(m_cursor.day()).center().toPoint());
        const int margin = int(month->cellRect(m_cursor.day()).height());
        m_scroll->ensureVisible(centre.x(), centre.y(), 0, margin);
        // Needed besides the report in focusInEvent: a move within the same month brings no new
        // focus event.
        toolkit::reportCurrentItem(month, m_cursor.day() - 1);
    }
}

void CalendarPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows keep the place the user scrolled to.
    if (m_scrolledToEnd)
        return;
    m_scrolledToEnd = true;
    // The keyboard comes along to the month shown, on the cursor's day: left where it was, it
    // would stay on the page sliding out and then fall wherever that page's hiding sends it.
    if (QWidget* month = monthWidget(m_cursor))
        month->setFocus(Qt::OtherFocusReason);
    // After the first frame the list jumps to its end: the current month is in view.
    QTimer::singleShot(0, this, [this] {
        m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
    });
}

QWidget* CalendarPage::monthWidget(const QDate& month) const
{
    for (QWidget* w : m_monthWidgets) {
        const QDate m = static_cast<CalendarMonth*>(w)->month();
        if (m.year() == month.year() && m.month() == month.month())
            return w;
    }
    return nullptr;
}

// The point is in the coordinates of that month's own widget, and a null point when the date's
// month is not on the page.
QPoint CalendarPage::dayCentre(const QDate& date) const
{
    auto* w = static_cast<CalendarMonth*>(monthWidget(date));
    return w ? w->cellRect(date.day()).center().toPoint() : QPoint();
}

void CalendarPage::tap(const QDate& date)
{
    // Taken before tapDay, which overwrites the old selection; afterwards the days that changed
    // could not be told.
    std::vector<std::vector<bool>> chosenBefore;
    for (QWidget* w : m_monthWidgets) {
        auto* month = static_cast<CalendarMonth*>(w);
        std::vector<bool> days;
        for (int day = 1; day <= CalendarPageState::daysIn(month->month()); ++day)
            days.push_back(month->isChosen(day));
        chosenBefore.push_back(std::move(days));
    }
    if (!m_state.tapDay(date))
        return;
    // A reader hears each day that joined or left the chosen period.
    for (std::size_t m = 0; m < m_monthWidgets.size(); ++m) {
        // If 10 to 14 was chosen and the 20th is tapped, six days are reported: five that left and
        // one that joined.
        auto* month = static_cast<CalendarMonth*>(m_monthWidgets[m]);
        for (int day = 1; day <= int(chosenBefore[m].size()); ++day)
            if (month->isChosen(day) != chosenBefore[m][std::size_t(day) - 1])
                toolkit::reportItemSelectedChanged(month, day - 1);
    }
    // The range is written before the callback runs, so the callback can read the new selection
    // from it. While the end is open, it is passed as 0.
    m_range->setSelection(m_state.selectedStartTime, m_state.selectedEndTime);
    if (m_onSelectionChanged)
        m_onSelectionChanged();
    // All months repaint, as a range may cross several of them and a new start clears the old days
    // wherever they were.
    for (QWidget* w : m_monthWidgets)
        w->update();
}
