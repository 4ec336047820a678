#include "model/WarehousingListModel.h"

WarehousingListModel WarehousingListModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    WarehousingListModel m;
    m.id = integer(json, "id");
    integer(json, "userDutyId");
    integer(json, "sysTenantId");
    m.code = text(json, "code");
    integer(json, "shopId");
    m.shopName = text(json, "shopName");
    integer(json, "userId");
    m.userName = text(json, "userName");
    integer(json, "status");
    integer(json, "type");
    m.totalNum = real(json, "totalNum");
    real(json, "totalAmount");
    m.memo = text(json, "memo");
    m.createTime = integer(json, "createTime");
    m.setAreaName = text(json, "setAreaName");
    if (auto lines = list(json, "changeDetails")) {
        for (const Json& line : *lines)
            if (!line.is_object())
                throw ParseError("not a map: changeDetails entry");
        m.changeDetails = std::move(*lines);
    }
    return m;
}
