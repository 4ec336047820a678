#pragma once

#include "toolkit/Json.h"

#include <QString>

#include <vector>

// The currencies with the service's ids ("sysCurrencyId"), built in the language current at
// construction. A row is an object {"id", "code" (ISO 4217), "name", "symbol"}. There is no
// id 95, and ids 137 and 140 are both the Syrian pound: the service knows both.
class currencyMap {
public:
    currencyMap();

    std::vector<Json> currencyRows;

    // The same rows ordered by code as plain text ("AED" first, "ZWL" last).
    std::vector<Json> sortByCodeList() const;
    // The name of the row with the id, else the empty text.
    QString getCurrencyName(int id) const;
};
