#include "model/PurchaseGoodModel.h"

namespace {

const Json* present(const Json& json, const char* key)
{
    auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<long long> readInt(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer())
        throw PurchaseGoodModel::ParseError(std::string("not an integer: ") + key);
    return v->get<long long>();
}

std::optional<double> readReal(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_number_float())
        throw PurchaseGoodModel::ParseError(std::string("not a real number: ") + key);
    return v->get<double>();
}

std::optional<QString> readText(const Json& json, const char* key)
{
    const Json* v = present(json, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw PurchaseGoodModel::ParseError(std::string("not a text: ") + key);
    return QString::fromStdString(v->get<std::string>());
}

}  // namespace

PurchaseGoodModel PurchaseGoodModel::fromJson(const Json& json)
{
    if (!json.is_object())
        throw ParseError("not a map");
    PurchaseGoodModel m;
    m.goodsId = readInt(json, "goodsId");
    m.goodsName = readText(json, "goodsName");
    m.goodsSkuId = readInt(json, "goodsSkuId");
    m.goodsSkuName = readText(json, "goodsSkuName");
    m.sku = readText(json, "goodsSkuSku");
    m.unit = readInt(json, "unit");
    m.type = readInt(json, "type");
    m.goodsTypeId = readInt(json, "goodsTypeId");
    m.price = readReal(json, "price");
    m.stockNum = readReal(json, "stockNum");
    readInt(json, "isProduce");  // checked, not kept
    return m;
}

Json PurchaseGoodModel::toJson() const
{
    Json j = Json::object();
    auto put = [&j](const char* key, const auto& value) {
        if (value)
            j[key] = *value;
        else
            j[key] = nullptr;
    };
    auto putText = [&j](const char* key, const std::optional<QString>& value) {
        if (value)
            j[key] = value->toStdString();
        else
            j[key] = nullptr;
    };
    put("goodsId", goodsId);
    putText("goodsName", goodsName);
    put("goodsSkuId", goodsSkuId);
    putText("goodsSkuName", goodsSkuName);
    putText("goodsSkuSku", sku);
    put("unit", unit);
    put("type", type);
    put("goodsTypeId", goodsTypeId);
    put("price", price);
    put("stockNum", stockNum);
    return j;
}
