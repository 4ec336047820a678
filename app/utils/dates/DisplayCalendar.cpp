#include "utils/dates/DisplayCalendar.h"

#include "services/locale/LocaleEnvironment.h"
#include "toolkit/Translations.h"

namespace DisplayCalendar {

QLocale locale()
{
    return LocaleEnvironment::withAsciiDigits(toolkit::Translations::instance().locale());
}

Qt::DayOfWeek firstDayOfWeek()
{
    // The language's own week, not that of the variant with ASCII digits (whose region may
    // start the week on another day).
    return toolkit::Translations::instance().locale().firstDayOfWeek();
}

int column(Qt::DayOfWeek day)
{
    return (int(day) - int(firstDayOfWeek()) + 7) % 7;
}

}  // namespace DisplayCalendar
