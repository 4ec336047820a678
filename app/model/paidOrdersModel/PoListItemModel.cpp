#include "model/paidOrdersModel/PoListItemModel.h"

#include "model/JsonRead.h"

namespace {
// A number as it is; any other value read as a decimal text; none when it cannot be read.
std::optional<double> toDouble(const Json& json, const char* key)
{
    const Json* v = JsonRead::present(json, key);
    if (!v)
        return std::nullopt;
    if (v->is_number())
        return v->get<double>();
    bool ok = false;
    const double d = JsonUtil::displayText(*v).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}
}  // namespace

PoListItemDetailModel PoListItemDetailModel::fromJson(const Json& json)
{
    PoListItemDetailModel m;
    m.ordersId = JsonRead::text(json, "ordersId");
    m.code = JsonRead::text(json, "code").value_or(QString());
    m.totalAmount = toDouble(json, "totalAmount");
    m.prepareCode = JsonRead::text(json, "prepareCode");
    m.createTime = JsonRead::integer(json, "createTime").value_or(0);
    m.credit = toDouble(json, "credit").value_or(0);
    return m;
}
