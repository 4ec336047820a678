#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

// Strict field readers of the inventory records: a missing key or null gives nothing, a value of
// another kind throws InventoryRead::Error naming the key.
namespace InventoryRead {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline const Json* present(const Json& json, const char* key)
{
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    return &*it;
}

inline std::optional<long long> integer(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer())
        throw Error(std::string("not an integer: ") + key);
    return v->get<long long>();
}

// Integral numbers count as reals.
inline std::optional<double> real(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw Error(std::string("not a number: ") + key);
    return v->get<double>();
}

inline std::optional<QString> text(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw Error(std::string("not a text: ") + key);
    return QString::fromStdString(v->get<std::string>());
}

inline void requireObject(const Json& json)
{
    if (!json.is_object())
        throw Error("not a map");
}

}  // namespace InventoryRead
