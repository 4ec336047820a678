/*
 * Reads one row of the purchase order list from its JSON map, key by key, into optionals; the
 * first value of a wrong kind ends the whole row with ParseError.
 */
#include "model/PurchaseListModel.h"

PurchaseListModel PurchaseListModel::fromJson(const Json& json)
{
    using namespace JsonRead;
    if (!json.is_object())
        throw ParseError("not a map");
    PurchaseListModel m;
    m.id = integer(json, "id");
    m.code = text(json, "code");
    m.shopName = text(json, "shopName");
    m.supplierName = text(json, "supplierName");
    m.fackTime = integer(json, "fackTime");
    m.planTime = integer(json, "planTime");
    m.receiveNum = real(json, "receiveNum");
    m.status = integer(json, "status");
    m.totalAmount = real(json, "totalAmount");
    return m;
}
