#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// What a caller expects under "data": any value, an object or a list. Anything else reads as none.
namespace ApiPayload {
struct Any {
    static bool accepts(const Json& v) { return !v.is_null() && !v.is_discarded(); }
};
struct Object {
    static bool accepts(const Json& v) { return v.is_object(); }
};
struct List {
    static bool accepts(const Json& v) { return v.is_array(); }
};
}  // namespace ApiPayload

namespace ApiResultDetail {
// What the code reader makes of a real number: the envelope's rule reads it as -1 (200.0 is no
// success); the inventory screens' failure text shows its integer part.
enum class RealCode { Unreadable, Truncated };
// The one reader of the envelope's "code": an integer, or a text holding a plain decimal integer;
// everything else (missing, null, "abc", " 12", an overflow, a real unless truncated) is -1, and so
// is the code of an answer that is no map.
long long readCode(const Json& answer, RealCode reals = RealCode::Unreadable);
std::optional<QString> readMsg(const Json& answer);

// How a failure text ends: the toasts of failed requests put no blank after the colon, the
// kick toast puts one.
enum class CodeSpacing { Tight, BlankAfterColon };
// The one builder of a failure toast's text: the message, a blank, "错误码" translated, a colon
// and the code text.
QString failureText(const QString& message, const QString& code, CodeSpacing spacing = CodeSpacing::Tight);
QString failureText(const QString& message, long long code, CodeSpacing spacing = CodeSpacing::Tight);
}  // namespace ApiResultDetail

// The typed form of the service's answer envelope {code, msg, data}.
template <class Payload = ApiPayload::Any>
struct ApiResult {
    long long code = -1;
    std::optional<QString> msg;
    std::optional<Json> data;

    bool isSuccess() const { return code == 200; }

    static ApiResult fromDynamic(const Json& answer)
    {
        ApiResult r;
        if (!answer.is_object()) {
            r.msg = QStringLiteral("invalid_response");
            return r;
        }
        r.code = ApiResultDetail::readCode(answer);
        r.msg = ApiResultDetail::readMsg(answer);
        auto it = answer.find("data");
        if (it != answer.end() && Payload::accepts(*it))
            r.data = *it;
        return r;
    }
};
