/*
 * Converts the short supplier of the list and the full supplier of the detail answer from and to
 * JSON. Each type has one table of keys and members that serves both reading and writing, so a new
 * field needs a member and a table entry but no change in the four methods.
 */
#include "model/SupplierDTO.h"

#include "model/JsonFields.h"

namespace {

using S = SupplierDTO;
const JsonFields::Table<S> supplierFields {
    {"id", &S::id}, {"name", &S::name}, {"contact", &S::contact}, {"telephone", &S::telephone}, {"email", &S::email},
};

using D = SupplierDetailDTO;
// The order of the entries is the order toJson writes. It differs from the short table, which
// starts with id, so the two should not be aligned with each other.
const JsonFields::Table<D> detailFields {
    {"city", &D::city},           {"contact", &D::contact},         {"email", &D::email},
    {"id", &D::id},               {"memo", &D::memo},               {"name", &D::name},
    {"postCode", &D::postCode},   {"province", &D::province},       {"street", &D::street},
    {"sysCountryId", &D::sysCountryId}, {"sysTenantId", &D::sysTenantId}, {"sysZoneId", &D::sysZoneId},
    {"telephone", &D::telephone}, {"webSite", &D::webSite},
};

}  // namespace

SupplierDTO SupplierDTO::fromJson(const Json& json)
{
    SupplierDTO s;
    JsonFields::read(json, s, supplierFields);
    return s;
}

Json SupplierDTO::toJson() const
{
    Json j = Json::object();
    JsonFields::write(j, *this, supplierFields);
    return j;
}

SupplierDetailDTO SupplierDetailDTO::fromJson(const Json& json)
{
    SupplierDetailDTO s;
    JsonFields::read(json, s, detailFields);
    return s;
}

Json SupplierDetailDTO::toJson() const
{
    Json j = Json::object();
    JsonFields::write(j, *this, detailFields);
    return j;
}
