#include "constant/TextConstants.h"

#include "toolkit/Translations.h"

namespace TextConstants {

const QStringList& weekDays()
{
    static const QStringList names = {
        tr_(QStringLiteral("周一")), tr_(QStringLiteral("周二")), tr_(QStringLiteral("周三")), tr_(QStringLiteral("周四")),
        tr_(QStringLiteral("周五")), tr_(QStringLiteral("周六")), tr_(QStringLiteral("周日")),
    };
    return names;
}

}  // namespace TextConstants
