#include "model/WarehousingListModel.h"

WarehousingListModel WarehousingListModel::fromJson(const Json& json)
{
    using namespace InventoryRead;
    requireObject(json);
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
    if (const Json* lines = present(json, "changeDetails")) {
        if (!lines->is_array())
            throw Error("not a list: changeDetails");
        for (const Json& line : *lines)
            if (!line.is_object())
                throw Error("not a map: changeDetails entry");
        m.changeDetails = *lines;
    }
    return m;
}
