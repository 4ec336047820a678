#include "utils/requests/ZorvRequestResult.h"

#include "constant/HttpsCodeMap.h"
#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/Translations.h"
#include "utils/feedback/WindowToast.h"

#include <limits>

bool ZorvRequestResult::isOk(const Json& answer)
{
    if (!answer.is_object())
        return false;
    auto it = answer.find("code");
    return it != answer.end() && it->is_number() && it->get<double>() == 200.0;
}

QString ZorvRequestResult::failureMessage(const Json& answer)
{
    const long long code = ApiResultDetail::readCode(answer, ApiResultDetail::RealCode::Truncated);
    // An answer that claims success still yields a failure text.
    return failureText(answer, code == 200 ? -1 : code);
}

QString ZorvRequestResult::failureMessageAsSent(const Json& answer)
{
    return failureText(answer, ApiResultDetail::readCode(answer, ApiResultDetail::RealCode::Truncated));
}

QString ZorvRequestResult::failureText(const Json& answer, long long code)
{
    // A save that may have been stored is no failure with a code: the user must check first.
    if (HttpsClient::isUnknownOutcome(answer))
        return JsonUtil::displayText(answer["msg"]);
    // An edited draft refused because an earlier send of it was stored: now it is known that the
    // earlier version is kept and the later changes are not, which the user reads in their words
    // rather than the service's words about keys.
    if (HttpsClient::isKeyRefusal(answer))
        return tr_(QStringLiteral("之前的版本已保存，之后的修改未保存"));
    const HttpsCodeMap table;
    std::optional<QString> text;
    if (code >= std::numeric_limits<int>::min() && code <= std::numeric_limits<int>::max())
        text = table.text(int(code));
    if (!text) {
        const auto msg = answer.is_object() ? answer.find("msg") : answer.end();
        text = answer.is_object() && msg != answer.end() ? JsonUtil::displayText(*msg) : QString();
    }
    return ApiResultDetail::failureText(*text, code);
}

void ZorvRequestResult::toastFailure(const Json& answer)
{
    if (HttpsClient::isUnknownOutcome(answer) || HttpsClient::isKeyRefusal(answer))
        WindowToast::showNotice(failureMessage(answer));
    else
        WindowToast::show(failureMessage(answer));
}

bool ZorvRequestResult::noticeUnsettledSave(const Json& answer)
{
    if (!HttpsClient::isUnknownOutcome(answer) && !HttpsClient::isKeyRefusal(answer))
        return false;
    WindowToast::showNotice(failureMessage(answer));
    return true;
}

bool ZorvRequestResult::refusesSpentDraft(const DraftKey& key)
{
    if (!key.isSpent())
        return false;
    WindowToast::showNotice(tr_(QStringLiteral("之前的版本已保存，之后的修改未保存")));
    return true;
}
