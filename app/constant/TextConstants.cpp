/*
 * Translates the weekday names on first use and hands out the kept list; names() holds the one
 * store that weekDays() fills and forgetWeekDaysForTests() empties.
 */
#include "constant/TextConstants.h"

#include "toolkit/Translations.h"

#include <optional>

namespace TextConstants {

namespace {

std::optional<QStringList>& names()
{
    static std::optional<QStringList> kept;
    return kept;
}

}  // namespace

const QStringList& weekDays()
{
    std::optional<QStringList>& kept = names();
    if (!kept)
        kept = QStringList {
            tr_(QStringLiteral("周一")), tr_(QStringLiteral("周二")), tr_(QStringLiteral("周三")), tr_(QStringLiteral("周四")),
            tr_(QStringLiteral("周五")), tr_(QStringLiteral("周六")), tr_(QStringLiteral("周日")),
        };
    return *kept;
}

void forgetWeekDaysForTests()
{
    // This destroys the list, so a reference obtained earlier from weekDays() must not be used
    // afterwards.
    names().reset();
}

}  // namespace TextConstants
