#include "model/SupplierDTO.h"

namespace {

Json orNull(const std::optional<QString>& v)
{
    return v ? Json(v->toStdString()) : Json();
}

Json orNull(const std::optional<long long>& v)
{
    return v ? Json(*v) : Json();
}

}  // namespace

SupplierDTO SupplierDTO::fromJson(const Json& json)
{
    using namespace JsonRead;
    SupplierDTO s;
    s.id = integer(json, "id");
    s.name = text(json, "name");
    s.contact = text(json, "contact");
    s.telephone = text(json, "telephone");
    s.email = text(json, "email");
    return s;
}

Json SupplierDTO::toJson() const
{
    Json j = Json::object();
    j["id"] = orNull(id);
    j["name"] = orNull(name);
    j["contact"] = orNull(contact);
    j["telephone"] = orNull(telephone);
    j["email"] = orNull(email);
    return j;
}

SupplierDetailDTO SupplierDetailDTO::fromJson(const Json& json)
{
    using namespace JsonRead;
    SupplierDetailDTO s;
    s.city = text(json, "city");
    s.contact = text(json, "contact");
    s.email = text(json, "email");
    s.id = integer(json, "id");
    s.memo = text(json, "memo");
    s.name = text(json, "name");
    s.postCode = text(json, "postCode");
    s.province = text(json, "province");
    s.street = text(json, "street");
    s.sysCountryId = integer(json, "sysCountryId");
    s.sysTenantId = integer(json, "sysTenantId");
    s.sysZoneId = integer(json, "sysZoneId");
    s.telephone = text(json, "telephone");
    s.webSite = text(json, "webSite");
    return s;
}

Json SupplierDetailDTO::toJson() const
{
    Json j = Json::object();
    j["city"] = orNull(city);
    j["contact"] = orNull(contact);
    j["email"] = orNull(email);
    j["id"] = orNull(id);
    j["memo"] = orNull(memo);
    j["name"] = orNull(name);
    j["postCode"] = orNull(postCode);
    j["province"] = orNull(province);
    j["street"] = orNull(street);
    j["sysCountryId"] = orNull(sysCountryId);
    j["sysTenantId"] = orNull(sysTenantId);
    j["sysZoneId"] = orNull(sysZoneId);
    j["telephone"] = orNull(telephone);
    j["webSite"] = orNull(webSite);
    return j;
}
