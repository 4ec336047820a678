#pragma once

#include "toolkit/Json.h"

#include <optional>

// Tolerant reading of lists and amounts out of answers; never fails.
class ZorvResponseParser {
public:
    static Json asList(const Json& value);
    static Json pickList(const Json& value, const char* key, std::optional<const char*> fallbackKey = std::nullopt);
    // 0 for null, for a text that is not a number, and for NaN or an infinite value.
    static double toAmount(const Json& value);
};
