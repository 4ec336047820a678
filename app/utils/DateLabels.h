#pragma once

#include <QString>

// Date labels of the order and inventory lists. Times are whole seconds since the epoch, shown
// in local time.
namespace DateLabels {

// "yyyy-MM-dd " followed by the weekday name.
QString dayLabelWithWeekday(qint64 seconds);
// mode "yearAndDay": as dayLabelWithWeekday; any other mode: "HH:mm".
QString dayOrTimeLabel(qint64 seconds, const QString& mode);
// "" for 0, else "yyyy/MM/dd".
QString slashDateLabelOrEmpty(qint64 seconds);
QString slashDateLabel(qint64 seconds);

}  // namespace DateLabels
