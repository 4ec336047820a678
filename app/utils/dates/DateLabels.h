#pragma once

#include <QString>

// Date labels of the order and inventory lists. Times are whole seconds since the epoch unless a
// function says otherwise, shown in local time.
namespace DateLabels {

// "yyyy-MM-dd " followed by the weekday name.
QString dayLabelWithWeekday(qint64 seconds);
// mode "yearAndDay": as dayLabelWithWeekday; any other mode: "HH:mm".
QString dayOrTimeLabel(qint64 seconds, const QString& mode);
// "" for 0, else "yyyy/MM/dd".
QString slashDateLabelOrEmpty(qint64 seconds);
QString slashDateLabel(qint64 seconds);
// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss".
QString dateLabel(qint64 seconds);
QString dateTimeLabel(qint64 seconds);

// A service time that may come in seconds or milliseconds: a value whose decimal text is exactly
// 10 digits long is seconds, any other milliseconds. Returns milliseconds.
qint64 millisecondsOfServiceTime(qint64 value);
// "HH:mm:ss" of a time in milliseconds.
QString clockLabelMs(qint64 milliseconds);
// "yyyy-MM-dd" and the weekday number 1 (Monday) to 7 (Sunday), as "2023-11-14 2".
QString dayKeyMs(qint64 milliseconds);

// How a service writes a weekday as one digit.
enum class WeekdayDigits {
    MondayOne,   // 1 Monday .. 7 Sunday
    SundayZero,  // 0 Sunday, 1 Monday .. 6 Saturday
};
// A day key "yyyy-MM-dd d" as a header: the date, a blank and the translated weekday name; a key
// without a blank or with a digit outside the encoding gives its date part alone.
QString dayHeader(const QString& dayKey, WeekdayDigits digits);

}  // namespace DateLabels
