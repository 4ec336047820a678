/*
 * Chooses between integer and two-decimal text for an amount.
 */
#include "utils/numbers/AmountText.h"

#include "toolkit/NumberText.h"

#include <cmath>

QString AmountText::format(double value)
{
    if (!std::isfinite(value))
        return NumberText::shortest(value);
    const double truncated = std::trunc(value);
    // The bound keeps the cast inside long long's range, about 9.22e18; larger whole values take
    // the two-decimal path.
    if (truncated == value && std::fabs(value) < 9.2e18)
        return QString::number(static_cast<long long>(truncated));
    return NumberText::fixed(value, 2);
}

QString AmountText::format(const Decimal& value)
{
    if (!value.isExact())
        return format(value.toDouble());
    return value.isWhole() ? value.toFixed(0) : value.toFixed(2);
}
