#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <vector>

// The countries with the service's ids ("sysCountryId"), built in the language current at
// construction. A row is an object {"id", "code" (ISO 3166-1 alpha-2), "name", "areaCode"
// ("+86")}; the row with id n stands at position n − 1.
class countryMap {
public:
    countryMap();

    std::vector<Json> countryRows;

    // The same rows ordered by dialling code as plain text ("+1" < "+1242" < "+20").
    std::vector<Json> sortByAreaCodeList() const;
    // The row with the id, else an empty object.
    Json getCountryMap(int id) const;
    // The name of the row whose id equals the value (an integer, or a number equal to one);
    // the empty text for anything else.
    QString getCountryName(const Json& id) const;
};
