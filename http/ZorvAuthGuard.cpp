/*
 * Tells whether an answer's code ends a session, and whether that session is still the one held.
 * Both functions are plain comparisons without state, so they can be called in either order.
 */
#include "http/ZorvAuthGuard.h"

#include <algorithm>
#include <cmath>

namespace ZorvAuthGuard {

bool isAuthKickCode(const Json& code)
{
    // Unsigned is tested first because the JSON library also reports unsigned numbers as integers;
    // its upper limit keeps a huge value from turning negative in the cast.
    long long value = 0;
    if (code.is_number_unsigned()) {
        if (code.get<unsigned long long>() > 1000000ULL)
            return false;
        value = static_cast<long long>(code.get<unsigned long long>());
    } else if (code.is_number_integer()) {
        value = code.get<long long>();
    } else if (code.is_number_float()) {
        // The fraction is dropped, so 234.9 matches 234; NaN, infinities and magnitudes above 1e9
        // leave before a cast that could not represent them.
        const double d = std::trunc(code.get<double>());
        if (!std::isfinite(d) || std::fabs(d) > 1e9)
            return false;
        value = static_cast<long long>(d);
    } else {
        return false;
    }
    return std::find(kickCodes.begin(), kickCodes.end(), value) != kickCodes.end();
}

bool isStaleAuthResponse(const QString& requestToken, const QString& currentToken)
{
    // Without a held token there is no newer session to protect; once one is held, a request sent
    // without a token counts as stale.
    if (currentToken.isEmpty())
        return false;
    if (requestToken.isEmpty())
        return true;
    return requestToken != currentToken;
}

}  // namespace ZorvAuthGuard
