#pragma once

#include <QLocale>

// The calendar of the display language, shared by every calendar the screens draw: the week
// starts on the language's own first day (Sunday in English, Monday in German, Saturday in
// Arabic), and month and weekday names come from the language, with digits 0-9. Read from the
// translation locale, not from Qt's default locale or a widget's, which may still hold the
// computer's language.
namespace DisplayCalendar {

QLocale locale();
Qt::DayOfWeek firstDayOfWeek();
// Columns before `day`'s weekday in a week that starts on firstDayOfWeek() (0 to 6).
int column(Qt::DayOfWeek day);

}  // namespace DisplayCalendar
