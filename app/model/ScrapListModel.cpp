#include "model/ScrapListModel.h"

ScrapLine ScrapLine::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ScrapLine line;
    line.id = integer(json, "id");
    line.goodsName = text(json, "goodsName");
    line.goodsSkuName = text(json, "goodsSkuName");
    line.lossAmount = real(json, "lossAmount");
    line.stockNum = real(json, "stockNum");
    line.price = real(json, "price");
    line.rebatePrice = real(json, "rebatePrice");
    return line;
}

ScrapListModel ScrapListModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ScrapListModel m;
    m.id = integer(json, "id");
    integer(json, "userDutyId");
    integer(json, "sysTenantId");
    m.code = text(json, "code");
    integer(json, "shopId");
    m.shopName = text(json, "shopName");
    integer(json, "userId");
    m.userName = text(json, "userName");
    integer(json, "status");
    real(json, "totalNum");
    real(json, "totalAmount");
    m.memo = text(json, "memo");
    text(json, "setAreaName");
    m.createTime = integer(json, "createTime");
    if (auto lines = records<ScrapLine>(json, "detailDtos", &ScrapLine::fromJson))
        m.detailDtos = std::move(*lines);
    return m;
}
