#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "constant/AppColorConstant.h"
#include "widget/statistics/StatisticsRangeHost.h"

class QScrollArea;
class StatisticsRange;

// The selection logic of the month-grid range picker, apart from its widgets: the months shown
// (24 for the sales screens, 12 for the tips), the colours of a day and what a tap on a day does.
class CalendarPageState {
public:
    // `now` is read once: the months, today and the future days follow it.
    explicit CalendarPageState(const QDateTime& now, StatisticsCalendarShape shape = {});

    const StatisticsCalendarShape shape;
    qint64 selectedStartTime = 0;  // a day's local midnight; 0 = none
    qint64 selectedEndTime = 0;    // 23:59:59 local of a day; 0 = none
    std::vector<QDate> months;     // first day of each month shown, oldest first
    QStringList weekdayNames;      // translated, Sunday first
    QStringList monthNames;        // translated, January first

    // The `count` months up to today's, oldest first.
    static std::vector<QDate> _getMonths(const QDate& today, int count = 24);
    // Fill of a day cell (transparent: none) and colour of its number.
    QColor getCircleColor(const QDate& month, int day) const;
    QColor getNumColor(const QDate& month, int day) const;
    // A tap on a day; false when the day is inert (after today) or nothing changed.
    bool tapDay(const QDate& date);
    // Whether a tap can pick the day: false for the days after today, drawn grey.
    bool canPick(const QDate& date) const;

    // Empty cells before day 1 in the Sunday-first grid: Sunday 0 … Saturday 6, or, with
    // `sundayOpensFullRow`, Monday 1 … Sunday 7 (a month that begins on a Sunday opens with a
    // full empty row). And the month's length.
    static int leadingBlanks(const QDate& month, bool sundayOpensFullRow = false);
    int leadingBlanksOf(const QDate& month) const { return leadingBlanks(month, shape.sundayOpensFullRow); }
    static int daysIn(const QDate& month);

    static inline const QColor rangeFill = AppColorConstant::brandBlue;
    static inline const QColor rangeNumber = QColor::fromRgba(0xFFF5F4F1);
    static inline const QColor darkNumber = QColor::fromRgba(0xFF291300);
    static inline const QColor futureNumber = QColor::fromRgba(0xFFBFBFBF);
    static inline const QColor defaultNumber = QColor::fromRgba(0xDD000000);

private:
    qint64 m_now = 0;
    qint64 m_todayMidnight = 0;
};

// The month-grid picker of a custom statistics period: a weekday header and the months of the
// host's shape up to the current one, which is scrolled into view. Every accepted tap writes the selection into `range`
// (start and end only) and then calls `onSelectionChanged`, which renews the range text. Days
// after today are inert. The keyboard has one day cursor, which starts on today and takes the
// keyboard when the page first shows:
// Tab stops only at the month that holds it, the arrow keys move it by a day or
// a week and Page Up and Page Down by a month (from month to month as well), Return, Enter or
// Space picks its day. The month that holds it is named after that day.
class CalendarPage : public QWidget {
    Q_OBJECT
public:
    CalendarPage(StatisticsRange* range, StatisticsCalendarShape shape, std::function<void()> onSelectionChanged,
                 QWidget* parent = nullptr);

    const CalendarPageState& state() const { return m_state; }
    // The widget that draws one month (for tests that tap a day).
    QWidget* monthWidget(const QDate& month) const;
    // Where the centre of a day cell lies inside its month widget.
    QPoint dayCentre(const QDate& date) const;
    // Applies a tap on a day as the mouse would.
    void tap(const QDate& date);
    // The day of the keyboard's cursor.
    QDate cursorDay() const { return m_cursor; }
    // Puts the cursor on `date` (kept inside the months shown), scrolls it into sight and, when
    // `focus`, gives its month the focus.
    void moveCursor(const QDate& date, bool focus);

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend class CalendarMonth;
    StatisticsRange* m_range;
    std::function<void()> m_onSelectionChanged;
    CalendarPageState m_state;
    QScrollArea* m_scroll = nullptr;
    std::vector<QWidget*> m_monthWidgets;
    bool m_scrolledToEnd = false;
    QDate m_cursor;
    QDate m_lastPickable;  // today: the last day a tap takes
};
