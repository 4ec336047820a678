#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

// A record's plain fields as one table of (key, member) rows, read and written in the table's
// order, so the order of the service's keys is written once. The member's type picks the
// reading of JsonRead: a text `text`, a number kept as received (std::optional<Json>) `number`,
// a whole number `integer`, a real `real`; `AsList` marks a std::optional<Json> that holds a
// list, and a plain Json member takes a value of any kind as it came. A row with a `Check` instead of a member only checks the kind of the value: the service
// sends it, the client keeps nothing of it, and writing leaves it out.
namespace JsonFields {

enum class Check { Text, Integer, Real };

template <class R>
struct AsList {
    std::optional<Json> R::*member;
};

template <class R>
struct Field {
    using Member = std::variant<std::optional<QString> R::*, std::optional<Json> R::*, std::optional<long long> R::*,
                                std::optional<double> R::*, Json R::*, AsList<R>, Check>;
    const char* key;
    Member member;
};

template <class R>
using Table = std::vector<Field<R>>;

inline void readInto(const Json& json, const char* key, std::optional<QString>& out)
{
    out = JsonRead::text(json, key);
}
inline void readInto(const Json& json, const char* key, std::optional<Json>& out)
{
    out = JsonRead::number(json, key);
}
inline void readInto(const Json& json, const char* key, std::optional<long long>& out)
{
    out = JsonRead::integer(json, key);
}
inline void readInto(const Json& json, const char* key, std::optional<double>& out)
{
    out = JsonRead::real(json, key);
}

inline void readInto(const Json& json, const char* key, Json& out)
{
    if (const Json* value = JsonRead::present(json, key))
        out = *value;
}

inline void check(const Json& json, const char* key, Check kind)
{
    switch (kind) {
    case Check::Text:
        JsonRead::text(json, key);
        break;
    case Check::Integer:
        JsonRead::integer(json, key);
        break;
    case Check::Real:
        JsonRead::real(json, key);
        break;
    }
}

// Fills `record`'s members from `json` row by row; throws JsonRead::ParseError at the first value
// of the wrong kind.
template <class R>
void read(const Json& json, R& record, const Table<R>& table)
{
    for (const Field<R>& field : table) {
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, Check>)
                    check(json, field.key, member);
                else if constexpr (std::is_same_v<M, AsList<R>>)
                    record.*member.member = JsonRead::list(json, field.key);
                else
                    readInto(json, field.key, record.*member);
            },
            field.member);
    }
}

inline Json orNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}
template <class T>
Json orNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}
inline Json orNull(const Json& value)
{
    return value;
}

// Adds every kept member to `object` under its key in the table's order, an absent one as null.
template <class R>
void write(Json& object, const R& record, const Table<R>& table)
{
    for (const Field<R>& field : table) {
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, AsList<R>>)
                    object[field.key] = orNull(record.*member.member);
                else if constexpr (!std::is_same_v<M, Check>)
                    object[field.key] = orNull(record.*member);
            },
            field.member);
    }
}

}  // namespace JsonFields
