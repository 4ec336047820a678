/*
 * Reads lists and amounts out of parsed answers without failing: where no array is found, the
 * caller gets an empty list instead of null.
 */
#include "utils/requests/ZorvResponseParser.h"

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
    // Reached too when the first key is present but holds no array.
    if (fallbackKey) {
        auto fb = value.find(*fallbackKey);
        if (fb != value.end() && fb->is_array())
            return *fb;
    }
    return Json::array();
}

double ZorvResponseParser::toAmount(const Json& value)
{
    return JsonUtil::numberValue(value);
}
