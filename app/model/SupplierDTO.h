#pragma once

#include "model/JsonRead.h"
#include "toolkit/Json.h"

#include <QString>

#include <optional>

// One supplier as the supplier list answers it. Every key may be missing or null; a present value
// of another kind fails the read, and the page that held it counts as failed.
struct SupplierDTO {
    std::optional<long long> id;
    std::optional<QString> name;
    std::optional<QString> contact;
    std::optional<QString> telephone;
    std::optional<QString> email;

    // Throws JsonRead::ParseError.
    static SupplierDTO fromJson(const Json& json);
    // The five keys in the service's order; absent values as null.
    Json toJson() const;
};

// One supplier as "getOne" answers it, read the same strict way.
struct SupplierDetailDTO {
    std::optional<QString> city;
    std::optional<QString> contact;
    std::optional<QString> email;
    std::optional<long long> id;
    std::optional<QString> memo;
    std::optional<QString> name;
    std::optional<QString> postCode;
    std::optional<QString> province;
    std::optional<QString> street;
    std::optional<long long> sysCountryId;
    std::optional<long long> sysTenantId;
    std::optional<long long> sysZoneId;  // the country whose dialling code prefixes the telephone
    std::optional<QString> telephone;
    std::optional<QString> webSite;

    // Throws JsonRead::ParseError.
    static SupplierDetailDTO fromJson(const Json& json);
    // The fourteen keys in the service's order; absent values as null.
    Json toJson() const;
};
