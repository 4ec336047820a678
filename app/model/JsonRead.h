#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Typed reading of the service's records. A missing key or a null leaves the field absent; a
// value of another kind than the field's throws ParseError, so a record is read whole or not at
// all. Numbers keep the difference the service makes: `integer` refuses 7.0 and "7", `number`
// keeps a value as received (12 stays an integer, 12.0 a real) for texts that print it as sent.
namespace JsonRead {

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether a real field also takes an integer (7 for 7.0). Most records do; a record whose
// service always writes reals opts in to the strict form.
enum class Real { IntegerAccepted, Strict };

// The value under `key`, or nullptr when it is missing or null. Throws when `object` is no map.
inline const Json* present(const Json& object, const char* key)
{
    if (!object.is_object())
        throw ParseError(std::string("not a map around: ") + key);
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

inline std::optional<QString> text(const Json& object, const char* key)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw ParseError(std::string("not a text: ") + key);
    return QString::fromStdString(v->get<std::string>());
}

// A number as received: an integer stays an integer, a real a real.
inline std::optional<Json> number(const Json& object, const char* key)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        throw ParseError(std::string("not a number: ") + key);
    return *v;
}

inline std::optional<double> real(const Json& object, const char* key, Real kind = Real::IntegerAccepted)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_float() || (kind == Real::IntegerAccepted && v->is_number_integer()))
        return v->get<double>();
    throw ParseError(std::string("not a real number: ") + key);
}

// Whole numbers written without a point only: 7.0 and "7" are refused.
inline std::optional<long long> integer(const Json& object, const char* key)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    const std::optional<long long> n = JsonUtil::integerValue(*v);
    if (!n)
        throw ParseError(std::string("not an integer in range: ") + key);
    return n;
}

inline std::optional<Json> list(const Json& object, const char* key)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        throw ParseError(std::string("not a list: ") + key);
    return *v;
}

inline std::optional<Json> map(const Json& object, const char* key)
{
    const Json* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_object())
        throw ParseError(std::string("not a map: ") + key);
    return *v;
}

// Reads every element of the list under `key` with `read` (each element must be a map); absent
// when the key is missing or null, so an absent list and an empty one stay apart.
template <class T, class Read>
std::optional<std::vector<T>> records(const Json& object, const char* key, Read read)
{
    const auto items = list(object, key);
    if (!items)
        return std::nullopt;
    std::vector<T> out;
    out.reserve(items->size());
    for (const Json& item : *items) {
        if (!item.is_object())
            throw ParseError(std::string("not a map in list: ") + key);
        out.push_back(read(item));
    }
    return out;
}

}  // namespace JsonRead
