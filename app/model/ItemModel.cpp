/*
 * Converts a stock list row from JSON and back. Reading does not throw on a missing or mistyped
 * field but leaves it absent, so one bad value costs only that field. Writing puts out every key,
 * with null for an absent field.
 */
#include "model/ItemModel.h"

namespace {

std::optional<long long> itemInteger(const Json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return JsonUtil::integerValue(*it, true);  // out of range counts as mistyped: absent
}

std::optional<double> itemReal(const Json& j, const char* key)
{
    auto it = j.find(key);
    // Takes integers as well as reals, so 7 is read as 7.0; a text such as "7" is left absent.
    if (it == j.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

std::optional<QString> itemText(const Json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

template <class T, class F>
void itemPut(Json& out, const char* key, const std::optional<T>& v, F convert)
{
    // The converter runs only on a value that is present, so it never has to handle an absent one.
    out[key] = v ? convert(*v) : Json();
}

}  // namespace

ItemModel ItemModel::fromJson(const Json& json)
{
    ItemModel m;
    // Anything but a map gives a row with every field absent.
    if (!json.is_object())
        return m;
    m.goodsId = itemInteger(json, "goodsId");
    m.goodsName = itemText(json, "goodsName");
    m.goodsSkuName = itemText(json, "goodsSkuName");
    m.goodsTypeId = itemInteger(json, "goodsTypeId");
    m.color = itemInteger(json, "color");
    m.stock = itemReal(json, "stock");
    m.type = itemInteger(json, "type");
    auto it = json.find("childList");
    // Only the list itself is checked; its entries are copied as they came, whatever their kind.
    if (it != json.end() && it->is_array())
        m.childList = *it;
    return m;
}

Json ItemModel::toJson() const
{
    Json out = Json::object();
    auto id = [](long long v) { return Json(v); };
    auto str = [](const QString& v) { return Json(v.toStdString()); };
    itemPut(out, "goodsId", goodsId, id);
    itemPut(out, "goodsName", goodsName, str);
    itemPut(out, "goodsSkuName", goodsSkuName, str);
    itemPut(out, "goodsTypeId", goodsTypeId, id);
    itemPut(out, "color", color, id);
    // Stock is written as a real, so a 12 that was read goes out as 12.0.
    itemPut(out, "stock", stock, [](double v) { return Json(v); });
    itemPut(out, "type", type, id);
    itemPut(out, "childList", childList, [](const Json& v) { return v; });
    return out;
}
