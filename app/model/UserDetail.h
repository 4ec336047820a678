#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <optional>

// The signed-in user, from the sign-in answer's "loginReturnData" (and its stored copy). Every
// member must have its stated type or be missing or null; anything else fails the parse.
struct UserDetail {
    std::optional<long long> id;
    QString code;  // the value's text form: "null" when missing
    std::optional<QString> email;
    std::optional<long long> sysCountryId;
    std::optional<QString> areaCode;
    std::optional<QString> telephone;
    std::optional<long long> sysTenantId;
    std::optional<QString> name;
    std::optional<QString> companyName;
    std::optional<QString> roleName;
    std::optional<QString> pinCode;
    std::optional<long long> isPin;
    std::optional<long long> isBoss;  // 1 marks the owner account
    std::optional<long long> userDutyStatus;
    std::optional<long long> userDutyId;
    QString loginName;  // "" when none (the side menu shows it as it is)
    Json menuDtoList;  // the menu tree as the service sent it (a list), null when none

    // Throws std::runtime_error on a value of the wrong type or a non-object.
    static UserDetail fromJson(const Json& json);
    QString toString() const;
};
