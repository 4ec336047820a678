/*
 * Turns epoch seconds into label text. The conversions go through local(), so the labels share the
 * system time zone.
 */
#include "utils/DateLabels.h"

#include "constant/TextConstants.h"

#include <QDateTime>

namespace DateLabels {

namespace {
QDateTime local(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}
}  // namespace

QString dayLabelWithWeekday(qint64 seconds)
{
    const QDateTime t = local(seconds);
    // Qt counts weekdays from 1 (Monday) to 7 (Sunday), so Monday reads index 0 of the names and
    // Sunday index 6.
    return t.toString(QStringLiteral("yyyy-MM-dd ")) + TextConstants::weekDays().at(t.date().dayOfWeek() - 1);
}

QString dayOrTimeLabel(qint64 seconds, const QString& mode)
{
    if (mode == QLatin1String("yearAndDay"))
        return dayLabelWithWeekday(seconds);
    return local(seconds).toString(QStringLiteral("HH:mm"));
}

QString slashDateLabelOrEmpty(qint64 seconds)
{
    return seconds == 0 ? QString() : slashDateLabel(seconds);
}

QString slashDateLabel(qint64 seconds)
{
    return local(seconds).toString(QStringLiteral("yyyy/MM/dd"));
}

}  // namespace DateLabels
