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
    return Qt::Sunday;
}

}  // namespace DisplayCalendar
