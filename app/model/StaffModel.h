#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One role of a duty area with its employees, as the role list of the shift records sends it.
struct StaffModel {
    std::optional<long long> id;
    std::optional<QString> name;
    // The role's employees as received: maps {"id", "name", "number"}.
    std::optional<Json> userFlowList;

    // Reads a role strictly: an entry that is not a map, or a field of the wrong type (an "id" or
    // "number" that is not an integer, a "name" that is not a text, a "userFlowList" that is not
    // a list) throws std::runtime_error. A missing or null field is absent. "number" is checked
    // and not kept.
    static StaffModel fromJson(const Json& json);
};
