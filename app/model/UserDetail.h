#pragma once

#include "toolkit/Json.h"

#include <QString>

// The signed-in user, from the sign-in answer's "loginReturnData".
struct UserDetail {
    long long id = 0;
    QString code;
    QString email;
    long long sysCountryId = 0;
    QString areaCode;
    QString telephone;
    long long sysTenantId = 0;
    QString name;
    QString companyName;
    QString roleName;
    QString pinCode;
    long long isPin = 0;
    long long isBoss = 0;  // 1 marks the owner account
    long long userDutyStatus = 0;
    long long userDutyId = 0;
    QString loginName;
    Json menuDtoList;  // the menu tree as the service sent it (nested maps with "id" and "menuDtoList")

    static UserDetail fromJson(const Json& json);
    Json toJson() const;
};
