#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// An exact decimal number for money and quantities: sums, differences and products hold every
// digit, so 2.5 × 1.01 is 2.525 and rounds to 2.53, where the binary product 2.52499… gives 2.52.
// A double read in (a price from the service) stands for the shortest decimal text that reads back
// as it: 1.01 is 1.01, not the binary value just below it.
// Up to 12 places are kept after a product; figures beyond about 10^26 fall back to binary
// arithmetic (isExact() turns false) rather than wrap around.
class Decimal {
public:
    Decimal() = default;
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long long value) : units(value) {}

    // "12", "-0.25", ".5", "1.5e3"; nothing for any other text (blanks, grouping, a comma).
    static std::optional<Decimal> fromText(QStringView text);
    // The shortest text of the double; a non-finite value gives nothing.
    static std::optional<Decimal> fromDouble(double value);
    // As fromDouble, 0 for a non-finite value.
    static Decimal of(double value) { return fromDouble(value).value_or(Decimal()); }

    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // Rounded to `places` decimals, an exact half away from zero (2.525 -> 2.53, -2.525 -> -2.53).
    Decimal rounded(int places) const;
    // Rounded as above, written with exactly `places` decimals and a "." ("-0.00" never: a value
    // that rounds to zero has no sign).
    QString toFixed(int places) const;
    // The exact digits, without trailing zeros after the point ("2.5", "12", "-0.125").
    QString toString() const;
    // The nearest double: the one whose shortest text is toString() for up to 15 significant digits.
    double toDouble() const;

    bool isWhole() const;
    bool isExact() const { return !approximate; }
    int compare(const Decimal& other) const;
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.compare(b) == 0; }
    friend bool operator!=(const Decimal& a, const Decimal& b) { return a.compare(b) != 0; }
    friend bool operator<(const Decimal& a, const Decimal& b) { return a.compare(b) < 0; }
    friend bool operator>(const Decimal& a, const Decimal& b) { return a.compare(b) > 0; }
    friend bool operator<=(const Decimal& a, const Decimal& b) { return a.compare(b) <= 0; }
    friend bool operator>=(const Decimal& a, const Decimal& b) { return a.compare(b) >= 0; }

private:
    static Decimal fromBinary(double value);

    __int128 units = 0;    // the value times 10^scale
    int scale = 0;         // 0 … 12 decimals
    bool approximate = false;
    double binary = 0;     // the value, when approximate
};
