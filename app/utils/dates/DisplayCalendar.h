#pragma once

#include <QLocale>

// The calendar of the display language, shared by every calendar the screens draw: month and
// weekday names come from the language, with digits 0-9, read from the translation locale, not
// from Qt's default locale or a widget's, which may still hold the computer's language. The week
// starts on Sunday in every language, as the range calendars' weeks do.
namespace DisplayCalendar {

QLocale locale();
Qt::DayOfWeek firstDayOfWeek();

}  // namespace DisplayCalendar
