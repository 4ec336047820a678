/*
 * Turns doubles into text through std::to_chars, which ignores the locale, so the decimal mark is
 * a point everywhere. shortest() also words NaN and the infinities, and fixed() hands those to it
 * before rounding finite values digit by digit as text. Neither keeps state between calls.
 */
#include "toolkit/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace NumberText {

QString shortest(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    if (s.find_first_of(".eEn") == std::string::npos)
        s += ".0";
    return QString::fromStdString(s);
}

QString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return shortest(value);
    // The exact decimal expansion of the binary value, with enough digits that the digit after
    // the last kept place decides the rounding without a second rounding step.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, decimals + 30);
    std::string digits(buf, res.ptr);
    const auto point = digits.find('.');
    std::string intPart = digits.substr(0, point);
    std::string frac = digits.substr(point + 1);
    const bool roundUp = frac[std::size_t(decimals)] >= '5';
    std::string kept = intPart + frac.substr(0, std::size_t(decimals));
    // The carry runs left through nines across the joined digits: 9.996 to 2 places keeps "999",
    // which becomes "000" and gains a leading 1, so the split below gives "10.00".
    if (roundUp) {
        int i = int(kept.size()) - 1;
        while (i >= 0) {
            if (kept[std::size_t(i)] == '9') {
                kept[std::size_t(i)] = '0';
                --i;
            } else {
                ++kept[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    const std::size_t intLen = kept.size() - std::size_t(decimals);
    std::string out = kept.substr(0, intLen);
    if (decimals > 0)
        out += "." + kept.substr(intLen);
    // The sign comes from the value, not the rounded digits: -0.001 to 2 places gives "-0.00".
    if (std::signbit(value))
        out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

}  // namespace NumberText
