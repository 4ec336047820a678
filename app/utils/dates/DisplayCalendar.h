#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// The calendar of the display language, shared by every calendar the screens draw: month and
// weekday names come from the language, with digits 0-9, read from the translation locale, not
// from Qt's default locale or a widget's, which may still hold the computer's language. The week
// starts on Sunday in every language, as the range calendars' weeks do.
namespace DisplayCalendar {

// A locale of the language that writes 0-9, or the C locale where no region of it does (Burmese):
// what typed dates are read with.
QLocale locale();
// The locale whose month and weekday names a calendar shows: `locale()` where it is of the display
// language, the language's own otherwise, its digits then left to `toString`.
QLocale namesLocale();
// `day` as the display language writes it, in digits 0-9.
QString toString(const QDate& day, QLocale::FormatType format);
QString toString(const QDate& day, const QString& format);
// `text` with every decimal digit of any script written 0-9.
QString withAsciiDigits(QString text);
Qt::DayOfWeek firstDayOfWeek();

}  // namespace DisplayCalendar
