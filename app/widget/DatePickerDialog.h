#pragma once

#include "toolkit/Future.h"

#include <QDate>
#include <QFrame>

class QAbstractItemView;
class QCalendarWidget;
class QLabel;
class QLayout;
class QModelIndex;
class QMenu;
class QStackedWidget;
class QToolButton;
namespace toolkit {
class FocusRingFrame;
class TextField;
}

// Picks one calendar day between two bounds: a month calendar, or (after the edit icon) a text
// field that takes "yyyy-MM-dd", "yyyy/MM/dd" or the language's short date, with an error text for
// what is not a date and another for a day outside the bounds. Cancel, a tap outside, Esc or back
// close it without a day.
struct DatePickerOptions {
    QDate first;    // the earliest day offered
    QDate last;     // the latest day offered
    QDate initial;  // the day shown chosen (kept within the bounds)
    QString notADateKey = QStringLiteral("日期时间有误");
    QString outOfRangeKey = QStringLiteral("日期时间有误1");
};

class DatePickerDialog : public QFrame {
    Q_OBJECT
public:
    explicit DatePickerDialog(DatePickerOptions options, QWidget* parent = nullptr);

    // Resolves with the picked QDate, or an invalid QVariant when closed without one.
    static Future<QVariant> show(DatePickerOptions options);

    enum class TextCheck { Ok, NotADate, OutOfRange };
    // Reads a typed day; `day` gets it when the check is Ok.
    static TextCheck checkText(const QString& text, const QDate& first, const QDate& last, QDate* day = nullptr);

    QDate selectedDate() const;
    bool isTextEntry() const;
    void setTextEntry(bool on);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();
    // Makes the calendar's month arrows and its month and year buttons Tab stops, after
    // `modeSwitch` and before the days.
    void reachMonthControlsByTab(QWidget* modeSwitch);
    // Shows a screen reader the open months under the month button, and closes them on Tab.
    void readMonthsUnderTheirButton();
    // Lays the field that takes a typed year over the year button, as wide as it asks.
    void placeYearField();
    void writeYearInAsciiDigits();
    void fitWeekdayNames();
    void keepHeadlineSteady();
    // Shows why the typed day is refused (empty: none) under the field and on it.
    void showError(const QString& message);
    void showHeadline(const QDate& day);
    void nameShownMonth();
    void dimDaysOutsideTheRange();
    void nameDayCells();
    // Lays the keyboard's ring over the keyboard's day while the calendar has the keys.
    void placeDayRing();
    // Puts the keyboard on `day`: the ring, the cell a reader is on, the day Return takes.
    void setKeysDay(const QDate& day);
    // Where the keys go in a month shown anew without the chosen day in it.
    QDate keysDayInShownMonth() const;
    // The table's own cursor, which its arrows start from, onto the keyboard's day.
    void putGridCursorOnKeysDay();
    // The day a cell of the calendar's six weeks (0 to 41, row by row) shows; invalid when the
    // cell shows none.
    QDate dayInCell(int cell) const;
    int cellOfDay(const QDate& day) const;
    QModelIndex indexOfCell(int cell) const;

    DatePickerOptions m_options;
    QLabel* m_headline = nullptr;
    QStackedWidget* m_modes = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    QAbstractItemView* m_grid = nullptr;  // the calendar's table of days
    toolkit::FocusRingFrame* m_dayRing = nullptr;
    // The day the keyboard is on: the chosen one, or a day of the month shown while another
    // month is browsed with the chosen day elsewhere.
    QDate m_keysDay;
    toolkit::TextField* m_text = nullptr;
    QLabel* m_error = nullptr;
    QToolButton* m_monthButton = nullptr;
    QMenu* m_months = nullptr;      // the month button's menu of the twelve months
    bool m_monthsClosing = false;   // the months closed; the button has not had the focus back yet
    QToolButton* m_yearButton = nullptr;
    QWidget* m_yearEdit = nullptr;  // the field that stands in for the year button while a year is typed
    int m_yearLeftBy = 0;            // the key that is closing the year field (Return, Enter or Esc)
    int m_namesWidth = 0;            // the days' area the weekdays' short names need, when shown
    int m_steadyWidth = 0;           // the headline's width and year its steady height is for
    int m_steadyYear = 0;
    int m_steadyHeight = 0;
    int m_widestHeadline = 0;        // the longest day of that year written out on one line
    QLayout* m_headRow = nullptr;    // the headline and the switch beside it
    bool m_swallowReturn = false;    // the Return that closed the year field is still on its way up
};
