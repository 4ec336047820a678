/*
 * Reads loosely typed JSON into lists and amounts, turning what it cannot use into an empty array
 * or 0 instead of raising an error.
 */
#include "utils/ZorvResponseParser.h"

#include <cmath>

Json ZorvResponseParser::asList(const Json& value)
{
    return value.is_array() ? value : Json::array();
}

Json ZorvResponseParser::pickList(const Json& value, const char* key, std::optional<const char*> fallbackKey)
{
    if (!value.is_object())
        return Json::array();
    auto it = value.find(key);
    if (it != value.end() && it->is_array())
        return *it;
    // The fallback key is also tried when the main key exists but holds no array.
    if (fallbackKey) {
        auto fb = value.find(*fallbackKey);
        if (fb != value.end() && fb->is_array())
            return *fb;
    }
    return Json::array();
}

double ZorvResponseParser::toAmount(const Json& value)
{
    double d = 0.0;
    if (value.is_null() || value.is_discarded()) {
        return 0.0;
    } else if (value.is_number()) {
        d = value.get<double>();
    } else {
        bool ok = false;
        d = JsonUtil::displayText(value).trimmed().toDouble(&ok);
        if (!ok)
            return 0.0;
    }
    // Text such as "inf" or "nan" parses successfully, so finiteness is checked after parsing too.
    return std::isfinite(d) ? d : 0.0;
}
