/*
 * Reads one role strictly and throws std::runtime_error on a wrong kind. roleField folds missing
 * and null into one null pointer, so its callers only have to check the kind of a value that is
 * there.
 */
#include "model/StaffModel.h"

#include <stdexcept>

namespace {

const Json* roleField(const Json& json, const char* key)
{
    auto it = json.find(key);
    // The end test must come first, as the end iterator may not be dereferenced. The pointer leads
    // into json and is valid only while that lives.
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

std::optional<long long> roleInteger(const Json& json, const char* key)
{
    const Json* v = roleField(json, key);
    if (!v)
        return std::nullopt;
    const std::optional<long long> n = JsonUtil::integerValue(*v);
    if (!n)
        throw std::runtime_error(std::string("role field is not an integer: ") + key);
    return n;
}

}  // namespace

StaffModel StaffModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw std::runtime_error("role entry is not a map");
    StaffModel m;
    m.id = roleInteger(json, "id");
    // The result is dropped on purpose; the call only rejects a bad number.
    roleInteger(json, "number");
    if (const Json* name = roleField(json, "name")) {
        if (!name->is_string())
            throw std::runtime_error("role name is not a text");
        m.name = QString::fromStdString(name->get<std::string>());
    }
    if (const Json* list = roleField(json, "userFlowList")) {
        if (!list->is_array())
            throw std::runtime_error("role employees are not a list");
        m.userFlowList = *list;
    }
    return m;
}
