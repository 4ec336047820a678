#pragma once

#include "toolkit/Json.h"

#include <algorithm>

// The star level of a review as the screens draw and edit it. The service's "level" drives how
// many stars are drawn, so it is bounded by what the row can show: 0 to 5, never used as is.
namespace ReviewStars {

constexpr int maximum = 5;

inline int of(const Json& review)
{
    return int(std::clamp<long long>(JsonUtil::integer(review, "level", 0), 0, maximum));
}

}  // namespace ReviewStars
