/*
 * Does decimal arithmetic on a 128-bit integer and a count of decimals, and turns to a double
 * where the integer would overflow. Doubles come in through their shortest text, so fromText()
 * builds the exact value for them too. Sums bring both sides to one scale, products add the
 * scales, and comparison looks at the sign of a difference. Sums and products with an approximate
 * side are approximate; rounded() can lead back to an exact value by parsing the rounded text.
 */
#include "toolkit/Decimal.h"

#include "toolkit/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int decimalMaxScale = 12;

__int128 decimalPow10(int n)
{
    // 10^38 is the largest power of ten an __int128 holds, so n must not go above 38.
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n, an exact half away from zero.
__int128 decimalDropPlaces(__int128 units, int n)
{
    if (n <= 0)
        return units;
    const __int128 divisor = decimalPow10(n);
    __int128 quotient = units / divisor;
    const __int128 rest = units % divisor;
    // Division cuts toward zero, so the rest decides the rounding: 2525 less one place gives 252
    // rest 5, and 10 >= 10 makes it 253; -2525 gives -253.
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice >= divisor)
        quotient += units < 0 ? -1 : 1;
    return quotient;
}

bool decimalRaise(__int128& units, int n)
{
    // A failed raise leaves units changed, so callers go back to the source text or the original
    // value. With n at zero or below nothing happens and it succeeds.
    for (int i = 0; i < n; ++i)
        if (__builtin_mul_overflow(units, __int128(10), &units))
            return false;
    return true;
}

std::string decimalDigits(__int128 magnitude)
{
    if (magnitude == 0)
        return "0";
    std::string out;
    while (magnitude > 0) {
        out.insert(out.begin(), char('0' + int(magnitude % 10)));
        magnitude /= 10;
    }
    return out;
}

}  // namespace

Decimal Decimal::fromBinary(double value)
{
    Decimal d;
    d.approximate = true;
    d.binary = value;
    return d;
}

std::optional<Decimal> Decimal::fromText(QStringView text)
{
    const QString latin = text.toString();
    const QByteArray bytes = latin.toLatin1();
    if (bytes.isEmpty() || latin.size() != bytes.size())
        return std::nullopt;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    __int128 units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    bool overflow = false;
    for (; p < end; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9')
            break;
        ++digits;
        if (overflow || (point && scale >= 30))
            continue;  // digits past any kept precision only matter to the binary fallback
        // After an overflow units is no longer used, but the loop reads on so that malformed text
        // is still refused.
        if (__builtin_mul_overflow(units, __int128(10), &units) || __builtin_add_overflow(units, __int128(*p - '0'), &units))
            overflow = true;
        if (point)
            ++scale;
    }
    // Refuses a lone sign or point, while ".5" and "5." pass.
    if (digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool expNegative = false;
        if (p < end && (*p == '-' || *p == '+')) {
            expNegative = *p == '-';
            ++p;
        }
        if (p == end)
            return std::nullopt;
        // The cap keeps a long exponent from overflowing the int.
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000);
        if (expNegative)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;
    const auto binaryOf = [&bytes]() -> std::optional<Decimal> {
        double value = 0;
        const char* first = bytes.constData();
        // std::from_chars takes a leading minus but no plus.
        if (*first == '+')
            ++first;
        const auto res = std::from_chars(first, bytes.constData() + bytes.size(), value);
        if (res.ec != std::errc() || !std::isfinite(value))
            return std::nullopt;
        return fromBinary(value);
    };
    if (overflow)
        return binaryOf();
    // "1.5e3" has units 15 and scale 1; the scale becomes -2, so units are raised to 1500 at scale
    // 0.
    scale -= exponent;
    if (scale < 0) {
        if (!decimalRaise(units, -scale))
            return binaryOf();
        scale = 0;
    }
    if (scale > decimalMaxScale) {
        // An __int128 stays below 1.8 × 10^38, so dropping more than 38 places always rounds to
        // zero, and the divisor would not fit.
        units = scale - decimalMaxScale > 38 ? 0 : decimalDropPlaces(units, scale - decimalMaxScale);
        scale = decimalMaxScale;
    }
    Decimal d;
    d.units = negative ? -units : units;
    d.scale = scale;
    return d;
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[64];
    // Without a precision to_chars writes the shortest text that reads back as the same double; it
    // may carry an exponent, which fromText() accepts.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return fromText(QString::fromLatin1(buf, int(res.ptr - buf)));
}

Decimal Decimal::operator+(const Decimal& other) const
{
    if (approximate || other.approximate)
        return fromBinary(toDouble() + other.toDouble());
    __int128 a = units;
    __int128 b = other.units;
    const int s = std::max(scale, other.scale);
    Decimal d;
    d.scale = s;
    // 2.5 + 1.25 becomes 250 + 125 at scale 2, giving 375. The fallback reads the untouched
    // members, not a and b.
    if (!decimalRaise(a, s - scale) || !decimalRaise(b, s - other.scale) || __builtin_add_overflow(a, b, &d.units))
        return fromBinary(toDouble() + other.toDouble());
    return d;
}

Decimal Decimal::operator-() const
{
    if (approximate)
        return fromBinary(-binary);
    Decimal d = *this;
    d.units = -units;
    return d;
}

Decimal Decimal::operator-(const Decimal& other) const
{
    return *this + -other;
}

Decimal Decimal::operator*(const Decimal& other) const
{
    if (approximate || other.approximate)
        return fromBinary(toDouble() * other.toDouble());
    Decimal d;
    if (__builtin_mul_overflow(units, other.units, &d.units))
        return fromBinary(toDouble() * other.toDouble());
    d.scale = scale + other.scale;
    if (d.scale > decimalMaxScale) {
        // Only products with more than 12 places are rounded here; 2.5 × 1.01 stays 2525 at scale
        // 3.
        d.units = decimalDropPlaces(d.units, d.scale - decimalMaxScale);
        d.scale = decimalMaxScale;
    }
    return d;
}

Decimal Decimal::rounded(int places) const
{
    if (approximate)
        return fromText(NumberText::fixed(binary, places)).value_or(*this);
    if (scale <= places)
        return *this;
    Decimal d;
    d.units = decimalDropPlaces(units, scale - places);
    d.scale = places;
    return d;
}

QString Decimal::toFixed(int places) const
{
    if (approximate)
        return NumberText::fixed(binary, places);
    Decimal r = rounded(places);
    // Pads with zeros up to places: 2.5 at two places goes from 25 to 250.
    if (!decimalRaise(r.units, places - r.scale))
        return NumberText::fixed(toDouble(), places);
    // The sign is read after rounding, so -0.001 at two places is written "0.00".
    const bool negative = r.units < 0;
    std::string digits = decimalDigits(negative ? -r.units : r.units);
    // Leaves at least one digit before the point: 5 at two places becomes "005", then "0.05".
    if (int(digits.size()) <= places)
        digits.insert(0, std::size_t(places + 1 - int(digits.size())), '0');
    if (places > 0)
        digits.insert(digits.size() - std::size_t(places), ".");
    if (negative)
        digits.insert(digits.begin(), '-');
    return QString::fromStdString(digits);
}

QString Decimal::toString() const
{
    if (approximate)
        return NumberText::shortest(binary);
    QString text = toFixed(scale);
    // Without a point the zeros count: "100" must not shrink to "1".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

double Decimal::toDouble() const
{
    if (approximate)
        return binary;
    // Parsing the text rounds once, to the nearest double. toString() asks toFixed() for the
    // value's own scale, where no raise can fail, so the two never call each other in a circle.
    const std::string text = toString().toStdString();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool Decimal::isWhole() const
{
    if (approximate)
        return std::trunc(binary) == binary;
    return units % decimalPow10(scale) == 0;
}

int Decimal::compare(const Decimal& other) const
{
    // Subtracting evens out the scales, so 2.5 and 2.50 compare equal.
    const Decimal difference = *this - other;
    if (difference.approximate)
        return difference.binary < 0 ? -1 : difference.binary > 0 ? 1 : 0;
    return difference.units < 0 ? -1 : difference.units > 0 ? 1 : 0;
}
