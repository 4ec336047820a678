/*
 * Turns bytes into ordered JSON values and back, and reads numbers and texts out of them whatever
 * type they came in. The keyed readers ask has() first and then convert the member, whole numbers
 * through integerValue(), reals through numberValue() and numbers wanted as text through
 * displayText(). No state is kept between calls.
 */
#include "toolkit/Json.h"

#include "toolkit/NumberText.h"

#include <cmath>
#include <limits>

namespace JsonUtil {

Json parse(const QByteArray& bytes)
{
    return Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
}

Json parse(const QString& text)
{
    return parse(text.toUtf8());
}

QByteArray dump(const Json& value)
{
    // Bytes that are not valid UTF-8 come out as the replacement character; the default handler
    // would throw on them.
    const std::string s = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(s.data(), qsizetype(s.size()));
}

std::optional<long long> integerValue(const Json& value, bool realsTruncated)
{
    // is_number_integer() is true for unsigned values too, so this test must come first: 2^63 read
    // as a signed number would turn negative.
    if (value.is_number_unsigned()) {
        const unsigned long long u = value.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(u);
    }
    if (value.is_number_integer())
        return value.get<long long>();
    if (realsTruncated && value.is_number_float()) {
        // The fraction is dropped towards zero, so -3.7 gives -3.
        const double d = std::trunc(value.get<double>());
        // -2^63 is exact as a double; 2^63 is the first value beyond the range.
        constexpr double low = -9223372036854775808.0;
        constexpr double high = 9223372036854775808.0;
        if (!std::isfinite(d) || d < low || d >= high)
            return std::nullopt;
        return static_cast<long long>(d);
    }
    return std::nullopt;
}

bool has(const Json& object, const char* key)
{
    return object.is_object() && object.contains(key);
}

QString string(const Json& object, const char* key, const QString& fallback)
{
    if (!has(object, key))
        return fallback;
    // The const operator[] must not be given a missing key, which is why has() runs first.
    const Json& v = object[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number())
        return displayText(v);
    return fallback;
}

long long integer(const Json& object, const char* key, long long fallback)
{
    if (!has(object, key))
        return fallback;
    const Json& v = object[key];
    if (v.is_number())
        return integerValue(v, true).value_or(fallback);
    if (v.is_string()) {
        bool ok = false;
        // Only whole-number text passes: "12.5" gives the fallback, while the real 12.5 gives 12.
        const long long n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

double number(const Json& object, const char* key, double fallback)
{
    return has(object, key) ? numberValue(object[key], fallback) : fallback;
}

double numberValue(const Json& value, double fallback)
{
    if (value.is_number()) {
        const double d = value.get<double>();
        return std::isfinite(d) ? d : fallback;
    }
    if (value.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : fallback;
    }
    return fallback;
}

QString displayText(const Json& value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_unsigned())
        return QString::number(value.get<unsigned long long>());
    if (value.is_number_integer())
        return QString::number(value.get<long long>());
    if (value.is_number_float())
        return NumberText::shortest(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_null() || value.is_discarded())
        return QString();
    // Maps and lists are shown as their compact JSON text.
    return QString::fromStdString(value.dump());
}

}  // namespace JsonUtil
