/*
 * Formats times as local-time labels and handles the day keys that lists group by. Functions
 * taking seconds convert through local(); the others work in milliseconds, to which
 * millisecondsOfServiceTime brings a service value. dayKeyMs writes a key that dayHeader turns
 * into a header.
 */
#include "utils/dates/DateLabels.h"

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
    // 0 stands for no time, so the epoch itself cannot be shown here.
    return seconds == 0 ? QString() : slashDateLabel(seconds);
}

QString slashDateLabel(qint64 seconds)
{
    return local(seconds).toString(QStringLiteral("yyyy/MM/dd"));
}

QString dateLabel(qint64 seconds)
{
    return local(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

QString dateTimeLabel(qint64 seconds)
{
    return local(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

qint64 millisecondsOfServiceTime(qint64 value)
{
    // 1700000000 has ten digits and becomes 1700000000000, while a 13-digit value passes
    // unchanged. Ten-digit seconds span the years 2001 to 2286.
    return QString::number(value).size() == 10 ? value * 1000 : value;
}

QString clockLabelMs(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(QStringLiteral("HH:mm:ss"));
}

// The weekday digit follows WeekdayDigits::MondayOne, which dayHeader must be given to read this
// key back.
QString dayKeyMs(qint64 milliseconds)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(milliseconds);
    return t.toString(QStringLiteral("yyyy-MM-dd ")) + QString::number(t.date().dayOfWeek());
}

QString dayHeader(const QString& dayKey, WeekdayDigits digits)
{
    const int blank = dayKey.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return dayKey;
    const QString date = dayKey.left(blank);
    bool ok = false;
    const int digit = dayKey.mid(blank + 1).toInt(&ok);
    // Monday-first index into the weekday names.
    int index = -1;
    // "2023-11-14 2" gives index 1, Tuesday, in both encodings. They differ at Sunday: 7 in one
    // and 0 in the other both give index 6.
    if (ok && digits == WeekdayDigits::MondayOne && digit >= 1 && digit <= 7)
        index = digit - 1;
    else if (ok && digits == WeekdayDigits::SundayZero && digit >= 0 && digit <= 6)
        index = digit == 0 ? 6 : digit - 1;
    if (index < 0)
        return date;
    return date + QLatin1Char(' ') + TextConstants::weekDays().at(index);
}

}  // namespace DateLabels
