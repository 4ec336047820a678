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
// The envelope's code: an integer, or a text holding an integer; everything else (missing, 200.0,
// "abc") is -1.
long long readCode(const Json& answer);
std::optional<QString> readMsg(const Json& answer);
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
