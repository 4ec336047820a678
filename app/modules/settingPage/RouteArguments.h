#pragma once

#include "toolkit/Json.h"

#include <QVariant>

// The route arguments of the agent and review screens: a Json object (an empty one otherwise).
inline Json routeArgumentsObject(const QVariant& arguments)
{
    if (!arguments.canConvert<Json>())
        return Json::object();
    Json args = arguments.value<Json>();
    return args.is_object() ? args : Json::object();
}

inline Json objectMember(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : Json::object();
}
