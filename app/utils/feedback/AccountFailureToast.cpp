/*
 * Turns a failed account answer into one text and picks the kind of toast by whether the outcome
 * is known.
 */
#include "utils/feedback/AccountFailureToast.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "utils/feedback/WindowToast.h"

QString accountFailureText(const Json& answer)
{
    // An unknown outcome shows its own message alone, with no code appended.
    if (HttpsClient::isUnknownOutcome(answer))
        return JsonUtil::displayText(answer["msg"]);
    const Json code = answer.is_object() && answer.contains("code") ? answer["code"] : Json();
    return ApiResultDetail::failureText(HttpsCodeMap().messageFor(answer), JsonUtil::displayText(code));
}

void toastAccountFailure(const Json& answer)
{
    if (HttpsClient::isUnknownOutcome(answer))
        WindowToast::showNotice(accountFailureText(answer));
    else
        WindowToast::show(accountFailureText(answer));
}
