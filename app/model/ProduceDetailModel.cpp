#include "model/ProduceDetailModel.h"

ProduceDetailModel ProduceDetailModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    ProduceDetailModel m;
    m.id = integer(json, "id");
    m.userDutyId = integer(json, "userDutyId");
    m.sysTenantId = integer(json, "sysTenantId");
    m.code = text(json, "code");
    m.shopId = integer(json, "shopId");
    m.shopName = text(json, "shopName");
    m.userId = integer(json, "userId");
    m.userName = text(json, "userName");
    m.type = integer(json, "type");
    m.totalNum = real(json, "totalNum");
    m.memo = text(json, "memo");
    m.createTime = integer(json, "createTime");
    m.setAreaName = text(json, "setAreaName");
    if (auto lines = list(json, "detailList")) {
        for (const Json& entry : *lines) {
            if (!entry.is_object())
                throw ParseError("not a map: detailList entry");
            InventoryLine line;
            line.goodsName = text(entry, "goodsName");
            line.goodsSkuName = text(entry, "goodsSkuName");
            line.sku = text(entry, "sku");
            line.price = real(entry, "cost");
            line.changeNum = real(entry, "totalNum");
            line.totalAmount = real(entry, "totalAmount");
            m.detailList.push_back(std::move(line));
        }
    }
    return m;
}
