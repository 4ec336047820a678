#include "model/UserDetail.h"

#include <stdexcept>

namespace {

[[noreturn]] void wrongType(const char* key)
{
    throw std::runtime_error(std::string("UserDetail: \"") + key + "\" has the wrong type");
}

const Json* member(const Json& json, const char* key)
{
    auto it = json.find(key);
    return (it == json.end() || it->is_null()) ? nullptr : &*it;
}

std::optional<long long> integer(const Json& json, const char* key)
{
    const Json* v = member(json, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<long long> n = JsonUtil::integerValue(*v))
        return n;
    wrongType(key);
}

std::optional<QString> text(const Json& json, const char* key)
{
    const Json* v = member(json, key);
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    wrongType(key);
}

QString show(const std::optional<long long>& v)
{
    return v ? QString::number(*v) : QStringLiteral("null");
}
QString show(const std::optional<QString>& v)
{
    return v ? *v : QStringLiteral("null");
}

}  // namespace

UserDetail UserDetail::fromJson(const Json& json)
{
    if (!json.is_object())
        throw std::runtime_error("UserDetail: not an object");
    UserDetail u;
    u.id = integer(json, "id");
    const Json* code = member(json, "code");
    u.code = code ? JsonUtil::displayText(*code) : QStringLiteral("null");
    u.email = text(json, "email");
    u.sysCountryId = integer(json, "sysCountryId");
    u.areaCode = text(json, "areaCode");
    u.telephone = text(json, "telephone");
    u.sysTenantId = integer(json, "sysTenantId");
    u.name = text(json, "name");
    u.companyName = text(json, "companyName");
    u.roleName = text(json, "roleName");
    u.pinCode = text(json, "pinCode");
    u.isPin = integer(json, "isPin");
    u.isBoss = integer(json, "isBoss");
    u.userDutyStatus = integer(json, "userDutyStatus");
    u.userDutyId = integer(json, "userDutyId");
    u.loginName = text(json, "loginName").value_or(QString());
    if (const Json* menus = member(json, "menuDtoList")) {
        if (!menus->is_array())
            wrongType("menuDtoList");
        u.menuDtoList = *menus;
    }
    return u;
}

QString UserDetail::toString() const
{
    const QString menus = menuDtoList.is_null() ? QStringLiteral("null") : QString::fromUtf8(JsonUtil::dump(menuDtoList));
    return QStringLiteral("UserDetail{id: ") + show(id) + QStringLiteral(", code: ") + code
        + QStringLiteral(", email: ") + show(email) + QStringLiteral(", sysCountryId: ") + show(sysCountryId)
        + QStringLiteral(", areaCode: ") + show(areaCode) + QStringLiteral(", telephone: ") + show(telephone)
        + QStringLiteral(", sysTenantId: ") + show(sysTenantId) + QStringLiteral(", name: ") + show(name)
        + QStringLiteral(", companyName: ") + show(companyName) + QStringLiteral(", roleName: ") + show(roleName)
        + QStringLiteral(", pinCode: ") + show(pinCode) + QStringLiteral(", isPin: ") + show(isPin)
        + QStringLiteral(", isBoss: ") + show(isBoss) + QStringLiteral(", userDutyStatus: ") + show(userDutyStatus)
        + QStringLiteral(", userDutyId: ") + show(userDutyId) + QStringLiteral(", loginName: ") + (loginName.isEmpty() ? QStringLiteral("null") : loginName)
        + QStringLiteral(", menuDtoList: ") + menus + QStringLiteral("}");
}
