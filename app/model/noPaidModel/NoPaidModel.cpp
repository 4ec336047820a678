/*
 * Builds the unpaid order list from the service's maps, one day at a time: the day reads its date,
 * then hands each order map to NoPaidDetail. One bad value in one order fails the whole day.
 */
#include "model/noPaidModel/NoPaidModel.h"

#include "model/JsonRead.h"

NoPaidDetail NoPaidDetail::fromJson(const Json& json)
{
    NoPaidDetail d;
    d.ordersId = JsonRead::text(json, "ordersId");
    d.ordersName = JsonRead::text(json, "ordersName");
    d.amount = JsonRead::real(json, "amount");
    d.prepareCode = JsonRead::text(json, "prepareCode");
    d.tableName = JsonRead::text(json, "tableName");
    d.timeStr = JsonRead::text(json, "timeStr");
    return d;
}

NoPaidModel NoPaidModel::fromJson(const Json& json)
{
    NoPaidModel m;
    m.dateStr = JsonRead::text(json, "dateStr").value_or(QString());
    auto orders = JsonRead::records<NoPaidDetail>(json, "zorvReceiptList", [](const Json& row) { return NoPaidDetail::fromJson(row); });
    // A missing date only becomes "", but a missing list throws; an empty list passes as a day
    // without orders.
    if (!orders)
        throw JsonRead::ParseError("a day without its orders");
    m.zorvReceiptList = std::move(*orders);
    return m;
}
