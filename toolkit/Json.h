#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// All data exchanged with the service goes through ordered_json: it keeps the key order of
// request bodies and keeps an integer (5) apart from a real (5.0).
using Json = nlohmann::ordered_json;

namespace JsonUtil {

// Parses a body; a body that is not JSON (or is cut off) gives a discarded value, never throws.
Json parse(const QByteArray& bytes);
Json parse(const QString& text);

QByteArray dump(const Json& value);

inline QString toQString(const std::string& s) { return QString::fromStdString(s); }
inline std::string toStd(const QString& s) { return s.toStdString(); }

// Reads a member of an object leniently: a missing member, a non-object host or another
// type yields the fallback.
QString string(const Json& object, const char* key, const QString& fallback = QString());
long long integer(const Json& object, const char* key, long long fallback = 0);
double number(const Json& object, const char* key, double fallback = 0.0);
// The one lenient number reader: a finite number as it is, a text holding one (blanks around it
// allowed) parsed; anything else (null, true, "abc", NaN, an infinity) is the fallback.
double numberValue(const Json& value, double fallback = 0.0);
bool has(const Json& object, const char* key);

// A value as a whole number that a long long holds: an integer as written (2^64 - 1 is none) and,
// with `realsTruncated`, a finite real with its fraction dropped when it lies within the range.
// Anything else is none. Every integer read from an answer goes through here: converting an
// out-of-range real is undefined behaviour.
std::optional<long long> integerValue(const Json& value, bool realsTruncated = false);

// The text a value shows when put into a string: strings as they are, numbers as the service
// wrote them (an integer without point, a real in its shortest form), null as "".
QString displayText(const Json& value);

}  // namespace JsonUtil
