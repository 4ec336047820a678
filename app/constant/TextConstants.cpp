#include "constant/TextConstants.h"

#include "toolkit/Translations.h"

namespace TextConstants {

QStringList weekDays()
{
    // Looked up at each use: after a switch of the display language the day headers built anew
    // name their days in the new language.
    return {
        tr_(QStringLiteral("周一")), tr_(QStringLiteral("周二")), tr_(QStringLiteral("周三")), tr_(QStringLiteral("周四")),
        tr_(QStringLiteral("周五")), tr_(QStringLiteral("周六")), tr_(QStringLiteral("周日")),
    };
}

}  // namespace TextConstants
