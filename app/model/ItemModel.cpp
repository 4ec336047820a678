#include "model/ItemModel.h"

namespace {

std::optional<long long> integer(const Json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end())
        return std::nullopt;
    return JsonUtil::integerValue(*it, true);  // out of range counts as mistyped: absent
}

std::optional<double> real(const Json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

std::optional<QString> text(const Json& j, const char* key)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

template <class T, class F>
void put(Json& out, const char* key, const std::optional<T>& v, F convert)
{
    out[key] = v ? convert(*v) : Json();
}

}  // namespace

ItemModel ItemModel::fromJson(const Json& json)
{
    ItemModel m;
    if (!json.is_object())
        return m;
    m.goodsId = integer(json, "goodsId");
    m.goodsName = text(json, "goodsName");
    m.goodsSkuName = text(json, "goodsSkuName");
    m.goodsTypeId = integer(json, "goodsTypeId");
    m.color = integer(json, "color");
    m.stock = real(json, "stock");
    m.type = integer(json, "type");
    auto it = json.find("childList");
    if (it != json.end() && it->is_array())
        m.childList = *it;
    return m;
}

Json ItemModel::toJson() const
{
    Json out = Json::object();
    auto id = [](long long v) { return Json(v); };
    auto str = [](const QString& v) { return Json(v.toStdString()); };
    put(out, "goodsId", goodsId, id);
    put(out, "goodsName", goodsName, str);
    put(out, "goodsSkuName", goodsSkuName, str);
    put(out, "goodsTypeId", goodsTypeId, id);
    put(out, "color", color, id);
    put(out, "stock", stock, [](double v) { return Json(v); });
    put(out, "type", type, id);
    put(out, "childList", childList, [](const Json& v) { return v; });
    return out;
}
