#pragma once

#include "toolkit/Json.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

// Reading route arguments. A map travels by value as a Json object inside the QVariant; a live
// object that the opening screen shares (an observable label) travels by reference as a
// QObject* and is read back with its type.

// The arguments as a Json object (an empty one when they are something else).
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

// The object of type T under `key` of a QVariantMap of arguments, or nullptr.
template <class T>
T* routeObjectArgument(const QVariant& arguments, const QString& key)
{
    return dynamic_cast<T*>(arguments.toMap().value(key).value<QObject*>());
}
