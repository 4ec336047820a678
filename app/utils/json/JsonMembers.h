#pragma once

#include "toolkit/Json.h"

#include <QString>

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
inline bool sameValue(const Json& a, const Json& b)
{
    if (a.is_number() && b.is_number())
        return a.get<double>() == b.get<double>();
    return a == b;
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
