/*
 * Converts one price row between JSON and its struct. The price and the two bounds are held twice,
 * as the JSON number received and as a text derived from it while reading, and toJson writes both
 * forms.
 */
#include "model/goodsMModel/GoodsPriceItem.h"

#include "model/JsonRead.h"
#include "model/JsonWrite.h"

namespace {

// An absent number gives an empty text, not the word null.
QString priceItemTextOf(const std::optional<Json>& number)
{
    return number ? JsonUtil::displayText(*number) : QString();
}

}  // namespace

GoodsPriceItem GoodsPriceItem::fromJson(const Json& json)
{
    if (!json.is_object())
        throw JsonRead::ParseError("price row is not a map");
    GoodsPriceItem item;
    item.id = JsonRead::integer(json, "id");
    item.name = JsonRead::text(json, "name");
    item.shop_id = JsonRead::integer(json, "shop_id");
    item.goods_sku_id = JsonRead::integer(json, "goods_sku_id");
    item.type = JsonRead::integer(json, "type");
    item.b_num = JsonRead::number(json, "b_num");
    item.e_num = JsonRead::number(json, "e_num");
    item.price = JsonRead::number(json, "price");
    item.is_checked = JsonRead::integer(json, "is_checked");
    item.update_time = JsonRead::integer(json, "update_time");
    item.create_time = JsonRead::integer(json, "create_time");
    // The texts are taken once, after the numbers have been read. Nothing here keeps the pairs in
    // step later, so code that changes price must also set price_str, or toJson sends two
    // different values.
    item.price_str = priceItemTextOf(item.price);
    item.b_num_str = priceItemTextOf(item.b_num);
    item.e_num_str = priceItemTextOf(item.e_num);
    return item;
}

Json GoodsPriceItem::toJson() const
{
    Json j = Json::object();
    auto put = [&j](const char* key, const auto& value) { JsonWrite::optional(j, key, value); };
    put("id", id);
    put("name", name);
    put("shop_id", shop_id);
    put("goods_sku_id", goods_sku_id);
    put("type", type);
    put("b_num", b_num);
    put("e_num", e_num);
    put("price", price);
    put("is_checked", is_checked);
    put("update_time", update_time);
    put("create_time", create_time);
    // flag is not read by fromJson, so a freshly read row writes its default, whatever the
    // received map held.
    j["flag"] = flag;
    // The texts are always strings: a row without a price goes out with price as null and
    // price_str as "".
    j["price_str"] = price_str.toStdString();
    j["b_num_str"] = b_num_str.toStdString();
    j["e_num_str"] = e_num_str.toStdString();
    return j;
}
