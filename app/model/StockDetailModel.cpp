#include "model/StockDetailModel.h"

namespace {

template <class T>
Json orNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

Json orNull(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json();
}

}  // namespace

StockDetailModel StockDetailModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    StockDetailModel m;
    m.id = integer(json, "id");
    m.userDutyId = integer(json, "userDutyId");
    m.sysTenantId = integer(json, "sysTenantId");
    m.code = text(json, "code");
    m.shopId = integer(json, "shopId");
    m.shopName = text(json, "shopName");
    m.userId = integer(json, "userId");
    m.userName = text(json, "userName");
    m.memo = text(json, "memo");
    m.type = integer(json, "type");
    m.status = integer(json, "status");
    m.finishTime = integer(json, "finishTime");
    m.createTime = integer(json, "createTime");
    m.detailList = list(json, "detailList");
    text(json, "setAreaName");  // checked, not kept
    return m;
}

Json StockDetailModel::toJson() const
{
    Json j = Json::object();
    j["id"] = orNull(id);
    j["userDutyId"] = orNull(userDutyId);
    j["sysTenantId"] = orNull(sysTenantId);
    j["code"] = orNull(code);
    j["shopId"] = orNull(shopId);
    j["shopName"] = orNull(shopName);
    j["userId"] = orNull(userId);
    j["userName"] = orNull(userName);
    j["memo"] = orNull(memo);
    j["type"] = orNull(type);
    j["status"] = orNull(status);
    j["finishTime"] = orNull(finishTime);
    j["createTime"] = orNull(createTime);
    j["detailList"] = detailList ? *detailList : Json();
    return j;
}
