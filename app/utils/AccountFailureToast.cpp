/*
 * Builds the failure text from the mapped message and the answer's code, which is null when
 * absent.
 */
#include "utils/AccountFailureToast.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"

QString accountFailureText(const Json& answer)
{
    const Json code = answer.is_object() && answer.contains("code") ? answer["code"] : Json();
    return ApiResultDetail::failureText(HttpsCodeMap().messageFor(answer), JsonUtil::displayText(code));
}
