/*
 * Holds the time range of a statistics view and the bucket size its data is grouped by. getTime
 * derives start, end and groupDate from rangeLabel and the clock; step then moves a dated preset
 * one period back or forward from the range held. Both save the resulting times, which
 * restoreSaved brings back. Ranges run from the start of a local day to the last second of a day,
 * and the text methods show them without the year.
 */
#include "utils/dates/StatisticsRange.h"

const QStringList& StatisticsRange::choiceKeys()
{
    static const QStringList keys {today, thisWeek, thisMonth, thisYear, custom};
    return keys;
}

std::function<QDateTime()>& StatisticsRange::clock()
{
    // Everything here that needs the current time reads it through this replaceable source, so a
    // substitute clock moves "today" for all of them.
    static std::function<QDateTime()> source = [] { return QDateTime::currentDateTime(); };
    return source;
}

bool StatisticsRange::isDatedPreset(const QString& key)
{
    return key == today || key == thisWeek || key == thisMonth || key == thisYear;
}

qint64 StatisticsRange::midnight(const QDate& date)
{
    QDateTime t(date, QTime(0, 0, 0), Qt::LocalTime);
    // Where a clock change skips midnight the day starts at the first hour that exists.
    for (int hour = 1; !t.isValid() && hour < 4; ++hour)
        t = QDateTime(date, QTime(hour, 0, 0), Qt::LocalTime);
    return t.toSecsSinceEpoch();
}

qint64 StatisticsRange::dayEnd(const QDate& date)
{
    // The end is inclusive, one second before the next midnight, so localDate(endTime) still gives
    // the last day of the range.
    return QDateTime(date, QTime(23, 59, 59), Qt::LocalTime).toSecsSinceEpoch();
}

QDate StatisticsRange::localDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).date();
}

QDate StatisticsRange::todayDate()
{
    return clock()().toLocalTime().date();
}

QString StatisticsRange::dayText(const QDate& date)
{
    return date.toString(QStringLiteral("MM")) + QStringLiteral("月") + date.toString(QStringLiteral("dd"))
        + QStringLiteral("日");
}

QString StatisticsRange::dayText(qint64 seconds)
{
    return dayText(localDate(seconds));
}

QString StatisticsRange::stripText(const QString& selectDate)
{
    // Undoes the characters dayText adds: "03月05日" becomes "03-05".
    QString text = selectDate;
    text.replace(QStringLiteral("月"), QStringLiteral("-"));
    text.remove(QStringLiteral("日"));
    return text;
}

QString StatisticsRange::bucketFor(qint64 start, qint64 end)
{
    // Calendar days are counted, not elapsed hours: from the 1st to the 8th is 7 and gives DAY, to
    // the 9th is 8 and gives WEEK. Two times on one day give 0 and so HOURS.
    const qint64 days = localDate(start).daysTo(localDate(end));
    if (days < 1)
        return QStringLiteral("HOURS");
    if (days <= 7)
        return QStringLiteral("DAY");
    if (days <= 30)
        return QStringLiteral("WEEK");
    return QStringLiteral("MONTH");
}

void StatisticsRange::getTime()
{
    const QDate now = todayDate();
    const qint64 end = dayEnd(now);
    if (rangeLabel == today) {
        groupDate = QStringLiteral("HOURS");
        startTime = midnight(now);
        endTime = end;
    } else if (rangeLabel == thisWeek) {
        groupDate = QStringLiteral("DAY");
        // Goes back to Monday: on a Wednesday, day 3, 1 - 3 = -2 days.
        startTime = midnight(now.addDays(1 - now.dayOfWeek()));
        endTime = end;
    } else if (rangeLabel == thisMonth) {
        groupDate = QStringLiteral("WEEK");
        startTime = midnight(QDate(now.year(), now.month(), 1));
        endTime = end;
    } else if (rangeLabel == thisYear) {
        groupDate = QStringLiteral("MONTH");
        startTime = midnight(QDate(now.year(), 1, 1));
        endTime = end;
    } else {
        // A custom range with only a start day ends with that same day; this must come before
        // bucketFor, which needs both ends.
        if (endTime == 0)
            endTime = dayEnd(localDate(startTime));
        groupDate = bucketFor(startTime, endTime);
    }
    // Saved after every branch, so restoreSaved returns to the range computed last.
    savedStartTime = startTime;
    savedEndTime = endTime;
}

QString StatisticsRange::selectRangeFun(const QString& labelKey) const
{
    const QDate now = todayDate();
    if (labelKey == custom) {
        if (startTime == 0 && endTime == 0)
            return QString();
        if (endTime == 0)
            return dayText(startTime);
        return dayText(startTime) + QStringLiteral(" - ") + dayText(endTime);
    }
    // The preset texts are worked out from today, not from startTime and endTime, so a range moved
    // by step does not show here; appliedText shows that one.
    if (labelKey == today)
        return dayText(now);
    QDate first;
    if (labelKey == thisWeek)
        first = now.addDays(1 - now.dayOfWeek());
    else if (labelKey == thisMonth)
        first = QDate(now.year(), now.month(), 1);
    else
        first = QDate(now.year(), 1, 1);
    return dayText(first) + QStringLiteral(" - ") + dayText(now);
}

bool StatisticsRange::canStepForward() const
{
    // Once the range reaches the last second of today, there is no later period to show.
    return endTime < dayEnd(todayDate());
}

std::optional<QString> StatisticsRange::step(bool back)
{
    // A custom range has no fixed period to move by; it is left untouched and no text is returned.
    if (!isDatedPreset(rangeLabel))
        return std::nullopt;
    // The clock is read once, so the date and the instant compared below belong to the same
    // moment.
    const QDateTime nowTime = clock()();
    const QDate now = nowTime.toLocalTime().date();
    const QDate startDay = localDate(startTime);
    const QDate endDay = localDate(endTime);
    const int sign = back ? -1 : 1;
    QString text;

    if (rangeLabel == today) {
        groupDate = QStringLiteral("HOURS");
        startTime = midnight(startDay.addDays(sign));
        endTime = dayEnd(endDay.addDays(sign));
        text = dayText(startTime);
    } else if (rangeLabel == thisWeek) {
        groupDate = QStringLiteral("DAY");
        startTime = midnight(startDay.addDays(7 * sign));
        if (back) {
            // Going back by the weekday number lands on the previous Sunday: 3 days from a
            // Wednesday, 7 from a Sunday. A current week cut off at today thus steps back to a
            // full week.
            endTime = dayEnd(endDay.addDays(-endDay.dayOfWeek()));  // the Sunday before
            text = dayText(startTime) + QStringLiteral(" - ") + dayText(endTime);
        } else {
            const QDate next = endDay.addDays(7);
            // The week stepped into may still be running, so its end is cut to today.
            if (next > now) {
                endTime = dayEnd(now);
                text = dayText(startTime) + QStringLiteral(" - ") + dayText(now);
            } else {
                endTime = dayEnd(next);
                text = dayText(startTime) + QStringLiteral(" - ") + dayText(next);
            }
        }
    } else if (rangeLabel == thisMonth) {
        groupDate = QStringLiteral("WEEK");
        // Starting from the first of the month keeps addMonths from shortening the day, as it
        // would from the 31st into a 30-day month.
        const QDate first = QDate(startDay.year(), startDay.month(), 1).addMonths(sign);
        startTime = midnight(first);
        const qint64 monthEnd = dayEnd(first.addMonths(1).addDays(-1));
        // Stepping forward into the running month ends today; a month already over, or any step
        // back, takes the whole month.
        endTime = (!back && nowTime.toSecsSinceEpoch() < monthEnd) ? dayEnd(now) : monthEnd;
        text = dayText(startTime) + QStringLiteral(" - ") + dayText(endTime);
    } else {
        groupDate = QStringLiteral("MONTH");
        const QDate first(startDay.year() + sign, 1, 1);
        const qint64 yearEnd = dayEnd(QDate(first.year(), 12, 31));
        // A step forward gives a full year only if that year ended before today. Otherwise the
        // range becomes this year up to today, so repeated steps cannot pass it.
        if (back || yearEnd < midnight(now)) {
            startTime = midnight(first);
            endTime = yearEnd;
        } else {
            startTime = midnight(QDate(now.year(), 1, 1));
            endTime = dayEnd(now);
        }
        text = dayText(startTime) + QStringLiteral(" - ") + dayText(endTime);
    }
    savedStartTime = startTime;
    savedEndTime = endTime;
    return text;
}

// The times come from the last getTime or step, the label from previousRangeLabel, which neither
// of them sets.
void StatisticsRange::restoreSaved()
{
    rangeLabel = previousRangeLabel;
    startTime = savedStartTime;
    endTime = savedEndTime;
}

QString StatisticsRange::appliedText() const
{
    // For a label that is not a dated preset, the custom form also covers a range with no times or
    // no end.
    if (!isDatedPreset(rangeLabel))
        return selectRangeFun(custom);
    if (rangeLabel == today)
        return dayText(startTime);
    return dayText(startTime) + QStringLiteral(" - ") + dayText(endTime);
}
