#include "utils/AccountFailureToast.h"

#include "constant/HttpsCodeMap.h"
#include "toolkit/Translations.h"

QString accountFailureText(const Json& answer)
{
    const Json code = answer.is_object() && answer.contains("code") ? answer["code"] : Json();
    return HttpsCodeMap().messageFor(answer) + QLatin1Char(' ') + tr_(QStringLiteral("错误码")) + QLatin1Char(':') + JsonUtil::displayText(code);
}
