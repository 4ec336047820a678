/*
 * Judges service answers and words their failures. toastFailure shows what failureMessage builds,
 * which in turn reads the code through codeOf. isOk is stricter than codeOf: it accepts only a
 * numeric 200, while codeOf also reads the text "200".
 */
#include "utils/ZorvRequestResult.h"

#include "constant/HttpsCodeMap.h"
#include "toolkit/Translations.h"
#include "utils/MyUtils.h"

#include <cmath>
#include <limits>

namespace {
long long codeOf(const Json& answer)
{
    if (!answer.is_object())
        return -1;
    auto it = answer.find("code");
    if (it == answer.end() || it->is_null())
        return -1;
    // An unsigned code above the signed 64-bit maximum does not fit the return type and counts as
    // -1.
    if (it->is_number_integer())
        return it->is_number_unsigned() && it->get<unsigned long long>() > 0x7fffffffffffffffULL ? -1 : it->get<long long>();
    if (it->is_number_float()) {
        // The fraction is dropped, 404.7 giving 404; the bound keeps the cast within 64 bits.
        const double d = std::trunc(it->get<double>());
        return std::isfinite(d) && std::fabs(d) < 9.0e18 ? static_cast<long long>(d) : -1;
    }
    bool ok = false;
    const long long parsed = JsonUtil::displayText(*it).toLongLong(&ok, 10);
    return ok ? parsed : -1;
}
}  // namespace

bool ZorvRequestResult::isOk(const Json& answer)
{
    if (!answer.is_object())
        return false;
    auto it = answer.find("code");
    return it != answer.end() && it->is_number() && it->get<double>() == 200.0;
}

QString ZorvRequestResult::failureMessage(const Json& answer)
{
    long long code = codeOf(answer);
    if (code == 200)
        code = -1;  // an answer that claims success still yields a failure text
    const HttpsCodeMap table;
    std::optional<QString> text;
    // The table is looked up by int, so a wider code skips it instead of being narrowed into some
    // other code.
    if (code >= std::numeric_limits<int>::min() && code <= std::numeric_limits<int>::max())
        text = table.text(int(code));
    // The answer's own "msg" serves only when the table has no text; with neither, the message
    // starts empty but still carries the code.
    if (!text) {
        const auto msg = answer.is_object() ? answer.find("msg") : answer.end();
        text = answer.is_object() && msg != answer.end() ? JsonUtil::displayText(*msg) : QString();
    }
    return *text + QLatin1Char(' ') + tr_(QStringLiteral("错误码")) + QLatin1Char(':') + QString::number(code);
}

void ZorvRequestResult::toastFailure(const Json& answer)
{
    MyUtils::textToast(failureMessage(answer));
}
