#include "model/UserDetail.h"

#include <stdexcept>

namespace {

// Being noreturn lets userInteger and userText end in this call without a return value. The
// message names the key, as in: UserDetail: "isBoss" has the wrong type.
[[noreturn]] void wrongType(const char* key)
{
    throw std::runtime_error(std::string("UserDetail: \"") + key + "\" has the wrong type");
}

const Json* userMember(const Json& json, const char* key)
{
    auto it = json.find(key);
    // The result points into json, so it must not outlive it.
    return (it == json.end() || it->is_null()) ? nullptr : &*it;
}

std::optional<long long> userInteger(const Json& json, const char* key)
{
    const Json* v = userMember(json, key);
    if (!v)
        return std::nullopt;
    // The test is on the optional, not on the number, so a sent 0 is returned as 0 and does not
    // count as a wrong type.
    if (const std::optional<long long> n = JsonUtil::integerValue(*v))
        return n;
    wrongType(key);
}

std::optional<QString> userText(const Json& json, const char* key)
{
    const Json* v = userMember(json, key);
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    wrongType(key);
}

// The two overloads let toString treat numbers and texts alike. An absent text and a text reading
// "null" come out the same.
QString userShow(const std::optional<long long>& v)
{
    return v ? QString::number(*v) : QStringLiteral("null");
}
QString userShow(const std::optional<QString>& v)
{
    return v ? *v : QStringLiteral("null");
}

}  // namespace

UserDetail UserDetail::fromJson(const Json& json)
{
    if (!json.is_object())
        throw std::runtime_error("UserDetail: not an object");
    UserDetail u;
    u.id = userInteger(json, "id");
    const Json* code = userMember(json, "code");
    // The kind of code is not checked here: whatever is present is turned into its text form. When
    // absent it holds the word null, so an isEmpty test does not detect a missing code.
    u.code = code ? JsonUtil::displayText(*code) : QStringLiteral("null");
    u.email = userText(json, "email");
    u.sysCountryId = userInteger(json, "sysCountryId");
    u.areaCode = userText(json, "areaCode");
    u.telephone = userText(json, "telephone");
    u.sysTenantId = userInteger(json, "sysTenantId");
    u.name = userText(json, "name");
    u.companyName = userText(json, "companyName");
    u.roleName = userText(json, "roleName");
    u.pinCode = userText(json, "pinCode");
    u.isPin = userInteger(json, "isPin");
    u.isBoss = userInteger(json, "isBoss");
    u.userDutyStatus = userInteger(json, "userDutyStatus");
    u.userDutyId = userInteger(json, "userDutyId");
    // A missing login name and an empty one become the same empty text; toString prints both as
    // null.
    u.loginName = userText(json, "loginName").value_or(QString());
    // Without a list the member keeps its default JSON null, which toString tests for. An empty
    // list is kept as a list and so stays distinct from none.
    if (const Json* menus = userMember(json, "menuDtoList")) {
        if (!menus->is_array())
            wrongType("menuDtoList");
        u.menuDtoList = *menus;
    }
    return u;
}

QString UserDetail::toString() const
{
    const QString menus = menuDtoList.is_null() ? QStringLiteral("null") : QString::fromUtf8(JsonUtil::dump(menuDtoList));
    return QStringLiteral("UserDetail{id: ") + userShow(id) + QStringLiteral(", code: ") + code
        + QStringLiteral(", email: ") + userShow(email) + QStringLiteral(", sysCountryId: ") + userShow(sysCountryId)
        + QStringLiteral(", areaCode: ") + userShow(areaCode) + QStringLiteral(", telephone: ") + userShow(telephone)
        + QStringLiteral(", sysTenantId: ") + userShow(sysTenantId) + QStringLiteral(", name: ") + userShow(name)
        + QStringLiteral(", companyName: ") + userShow(companyName) + QStringLiteral(", roleName: ") + userShow(roleName)
        + QStringLiteral(", pinCode: ") + userShow(pinCode) + QStringLiteral(", isPin: ") + userShow(isPin)
        + QStringLiteral(", isBoss: ") + userShow(isBoss) + QStringLiteral(", userDutyStatus: ") + userShow(userDutyStatus)
        + QStringLiteral(", userDutyId: ") + userShow(userDutyId) + QStringLiteral(", loginName: ") + (loginName.isEmpty() ? QStringLiteral("null") : loginName)
        + QStringLiteral(", menuDtoList: ") + menus + QStringLiteral("}");
}
