#include "model/UserDetail.h"

UserDetail UserDetail::fromJson(const Json& json)
{
    using namespace JsonUtil;
    UserDetail u;
    if (!json.is_object())
        return u;
    u.id = integer(json, "id");
    u.code = string(json, "code");
    u.email = string(json, "email");
    u.sysCountryId = integer(json, "sysCountryId");
    u.areaCode = string(json, "areaCode");
    u.telephone = string(json, "telephone");
    u.sysTenantId = integer(json, "sysTenantId");
    u.name = string(json, "name");
    u.companyName = string(json, "companyName");
    u.roleName = string(json, "roleName");
    u.pinCode = string(json, "pinCode");
    u.isPin = integer(json, "isPin");
    u.isBoss = integer(json, "isBoss");
    u.userDutyStatus = integer(json, "userDutyStatus");
    u.userDutyId = integer(json, "userDutyId");
    u.loginName = string(json, "loginName");
    if (json.contains("menuDtoList"))
        u.menuDtoList = json["menuDtoList"];
    return u;
}

Json UserDetail::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["code"] = code.toStdString();
    j["email"] = email.toStdString();
    j["sysCountryId"] = sysCountryId;
    j["areaCode"] = areaCode.toStdString();
    j["telephone"] = telephone.toStdString();
    j["sysTenantId"] = sysTenantId;
    j["name"] = name.toStdString();
    j["companyName"] = companyName.toStdString();
    j["roleName"] = roleName.toStdString();
    j["pinCode"] = pinCode.toStdString();
    j["isPin"] = isPin;
    j["isBoss"] = isBoss;
    j["userDutyStatus"] = userDutyStatus;
    j["userDutyId"] = userDutyId;
    j["loginName"] = loginName.toStdString();
    j["menuDtoList"] = menuDtoList.is_null() ? Json::array() : menuDtoList;
    return j;
}
