/*
 * Writes dates in the display language with digits 0-9. Both toString forms take names from
 * namesLocale() and then replace any remaining native digits.
 */
#include "utils/dates/DisplayCalendar.h"

#include "services/locale/LocaleEnvironment.h"
#include "toolkit/Translations.h"

namespace DisplayCalendar {

QLocale locale()
{
    return LocaleEnvironment::withAsciiDigits(toolkit::Translations::instance().locale());
}

QLocale namesLocale()
{
    const QLocale language = toolkit::Translations::instance().locale();
    const QLocale digits = LocaleEnvironment::withAsciiDigits(language);
    // The ASCII-digit locale may be of another language; its month names would then be wrong, so
    // the language's own locale is used.
    return digits.language() == language.language() ? digits : language;
}

QString toString(const QDate& day, QLocale::FormatType format)
{
    return withAsciiDigits(namesLocale().toString(day, format));
}

QString toString(const QDate& day, const QString& format)
{
    return withAsciiDigits(namesLocale().toString(day, format));
}

QString withAsciiDigits(QString text)
{
    // An Arabic-Indic three has the digit value 3 and becomes '3'.
    for (QChar& c : text)
        if (c.category() == QChar::Number_DecimalDigit && c.unicode() > 0x7F)
            c = QChar(u'0' + c.digitValue());
    return text;
}

Qt::DayOfWeek firstDayOfWeek()
{
    return Qt::Sunday;
}

}  // namespace DisplayCalendar
