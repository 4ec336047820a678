#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <array>

// Answers that end the session which sent the request ("kick" codes).
namespace ZorvAuthGuard {

inline constexpr std::array<long long, 15> kickCodes {234,   20016, 20028, 20032, 20080, 20081, 20082, 20083,
                                                      20084, 20085, 20086, 20087, 20096, 20098, 20114};

// A number whose integer part is a kick code; a text such as "234" is not one.
bool isAuthKickCode(const Json& code);

// Whether a kick answer belongs to another session than the one held now.
bool isStaleAuthResponse(const QString& requestToken, const QString& currentToken);

}  // namespace ZorvAuthGuard
