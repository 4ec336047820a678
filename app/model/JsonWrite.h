#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// Writing records back in the service's form: an absent field is written as null.
namespace JsonWrite {

template <class T>
void optional(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
    else
        object[key] = nullptr;
}

inline void optional(Json& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object[key] = value->toStdString();
    else
        object[key] = nullptr;
}

}  // namespace JsonWrite
