#pragma once

#include "toolkit/Decimal.h"

#include <QString>

// Amounts and quantities as the screens write them.
class AmountText {
public:
    // A whole value as an integer ("12", "-3", "0" for -0.0), any other with exactly two decimals
    // rounded half away from zero on the exact binary value ("2.67" for 2.675, "-0.00" for
    // -0.001). Never grouped; the separator is ".".
    static QString format(double value);
    // The same for an amount worked in decimal, rounded on its exact digits: 2.525 gives "2.53",
    // 4.998 "5.00" (not "5": a value with a fraction keeps its two decimals, whatever they round to).
    static QString format(const Decimal& value);
};
