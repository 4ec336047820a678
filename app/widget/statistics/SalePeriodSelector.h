#pragma once

#include "toolkit/Rx.h"

#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;
class StatisticsRangeHost;

// What differs between the screens that carry the period selector (the sales and tip overviews
// and their breakdown pages). Every screen changes the one range of its overview's controller.
struct SalePeriodHost {
    StatisticsRangeHost* range = nullptr;
    Rx<QString>* stripText = nullptr;  // the range text of the period strip
    std::function<void(int)> pageChange;
    std::function<void(const QString&)> step;  // the screen's leftOrRightTimeSelect
    std::function<void()> clearRows;           // a breakdown page empties its rows first
    std::function<void()> cancelOwn;           // a breakdown page's own request in flight
    std::function<void()> reloadOwn;           // a breakdown page's own reload

    // An overview's own selector: its range text, its own arrow step.
    static SalePeriodHost forOverview(StatisticsRangeHost* range, std::function<void(int)> pageChange);
};

// The period strip (arrows and range text), the range dialog and the calendar title row, with
// the reloads that follow a period change. Arrows and presets are not guarded against double
// taps: each reload cancels the one before it.
class SalePeriodSelector {
public:
    explicit SalePeriodSelector(SalePeriodHost host) : m_host(std::move(host)) {}

    void previous();
    void next();
    void choose(const QString& key);
    void calendarBack();
    void calendarApply();

    // Previous arrow, range text (opens the dialog), next arrow, spread over one row.
    QWidget* saleTitle();
    // The dark band under the title bar that holds the period strip.
    QWidget* band();
    // Puts a new calendar page, built from the range in force, into `host` (a page of the
    // screen's page view), replacing the one shown before.
    void showCalendar(QWidget* host);
    // The range dialog with the five period choices.
    void dateSelect();
    // Back arrow, range text, "确定1": the title bar while the calendar shows.
    QWidget* dateTitle();

    static QString shownText(const QString& selectDate);
    // What a screen reader hears on the period button: the preset it shows ("This Month"), or the
    // dialog's title when the arrows moved away from the preset as of today, then the dates.
    QString spokenPeriod() const;

private:
    void reload();
    // The calendar closed: the keyboard goes back to the period button it was opened from.
    void refocusPeriod();

    SalePeriodHost m_host;
    QPointer<QPushButton> m_periodButton;
};
