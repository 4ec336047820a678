#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

// Reading service maps as they came, for the walks over areas and shops.
namespace JsonMembers {

// The member, or null when the host is no object or has no such member.
inline const Json& member(const Json& object, const char* key)
{
    static const Json none;
    if (!object.is_object())
        return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

// Value equality of decoded values: numbers by value (2 equals 2.0), never a number and a text.
// Ids run past 2^53, where a double no longer tells neighbours apart: two integers compare as
// 64-bit integers, and an integer and a real only when the real is that very whole number.
inline bool sameValue(const Json& a, const Json& b)
{
    if (!a.is_number() || !b.is_number())
        return a == b;
    if (a.is_number_float() && b.is_number_float())
        return a.get<double>() == b.get<double>();
    const auto negative = [](const Json& n) { return n.is_number_integer() && !n.is_number_unsigned() && n.get<std::int64_t>() < 0; };
    if (a.is_number_float() || b.is_number_float()) {
        const Json& whole = a.is_number_float() ? b : a;
        const double real = (a.is_number_float() ? a : b).get<double>();
        // -2^63 and 2^64 are exact doubles: within them a whole real converts without loss.
        if (!std::isfinite(real) || std::trunc(real) != real || real < -9223372036854775808.0 || real >= 18446744073709551616.0)
            return false;
        if (real < 0)
            return negative(whole) && whole.get<std::int64_t>() == static_cast<std::int64_t>(real);
        return !negative(whole) && whole.get<std::uint64_t>() == static_cast<std::uint64_t>(real);
    }
    if (negative(a) || negative(b))
        return negative(a) && negative(b) && a.get<std::int64_t>() == b.get<std::int64_t>();
    return a.get<std::uint64_t>() == b.get<std::uint64_t>();
}

// Writing optional fields into request bodies: the value, or null when there is none.
template <class T>
Json orNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

inline Json orNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}

}  // namespace JsonMembers
