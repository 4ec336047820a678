/*
 * Reads the code and message out of a JSON answer and builds the text shown for a failure.
 * Unusable codes become -1, so callers cannot tell them from a real -1.
 */
#include "http/ApiResult.h"

#include "toolkit/Translations.h"

#include <cerrno>
#include <cstdlib>

namespace ApiResultDetail {

long long readCode(const Json& answer, RealCode reals)
{
    if (!answer.is_object())
        return -1;
    auto it = answer.find("code");
    if (it == answer.end())
        return -1;
    if (it->is_number())
        return JsonUtil::integerValue(*it, reals == RealCode::Truncated).value_or(-1);
    if (!it->is_string())
        return -1;
    // Only a plain decimal integer counts; "12.0", " 12" or an overflow do not.
    const std::string& text = it->get_ref<const std::string&>();
    // A long long has at most 19 digits, so 20 characters leave room for a sign; longer text is
    // refused even if it only has leading zeros.
    if (text.empty() || text.size() > 20)
        return -1;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return -1;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return -1;
    }
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // value.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE)
        return -1;
    return value;
}

QString failureText(const QString& message, const QString& code, CodeSpacing spacing)
{
    return message + QLatin1Char(' ') + tr_(QStringLiteral("错误码"))
        + (spacing == CodeSpacing::BlankAfterColon ? QStringLiteral(": ") : QStringLiteral(":")) + code;
}

QString failureText(const QString& message, long long code, CodeSpacing spacing)
{
    return failureText(message, QString::number(code), spacing);
}

// A missing or null message gives no value, which stays distinct from a message that is present
// but empty.
std::optional<QString> readMsg(const Json& answer)
{
    auto it = answer.find("msg");
    if (it == answer.end() || it->is_null())
        return std::nullopt;
    return JsonUtil::displayText(*it);
}

}  // namespace ApiResultDetail
