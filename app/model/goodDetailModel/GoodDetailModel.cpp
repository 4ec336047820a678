/*
 * Reads one goods line of an open order and renders it as text. The add-on list is the one
 * required key; the other values may be absent and then print as null.
 */
#include "model/goodDetailModel/GoodDetailModel.h"

#include "model/JsonRead.h"
#include "toolkit/NumberText.h"

GoodDetailModel GoodDetailModel::fromJson(const Json& j)
{
    using namespace JsonRead;
    GoodDetailModel m;
    m.orderDetailId = text(j, "orderDetailId");
    m.skuName = text(j, "skuName");
    m.skuPrice = real(j, "skuPrice");
    // A missing list throws, while an empty one passes: a line without add-ons has to arrive with
    // [] to be read. The groups inside are stored as they came, without a check of their contents.
    const auto groups = list(j, "batchingCarList");
    if (!groups)
        throw ParseError("missing list: batchingCarList");
    m.batchingCarList = *groups;
    m.number = real(j, "number");
    m.memo = text(j, "memo");
    m.rebateAmount = real(j, "rebateAmount");
    m.rebatePerAmount = real(j, "rebatePerAmount");
    m.bottomPrice = real(j, "bottomPrice");
    m.type = integer(j, "type");
    return m;
}

QString GoodDetailModel::toString() const
{
    // These local helpers share their names with the JsonRead readers, which the using directive
    // brings into fromJson only, so the two do not meet.
    auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
    auto real = [](const std::optional<double>& v) { return v ? NumberText::shortest(*v) : QStringLiteral("null"); };
    return QStringLiteral("GoodDetailModel{orderDetailId: ") + text(orderDetailId) + QStringLiteral(", skuName: ") + text(skuName)
        + QStringLiteral(", skuPrice: ") + real(skuPrice) + QStringLiteral(", batchingCarList: ")
        + QString::fromStdString(batchingCarList.dump()) + QStringLiteral(", number: ") + real(number) + QStringLiteral(", memo: ")
        + text(memo) + QStringLiteral(", rebateAmount: ") + real(rebateAmount) + QStringLiteral(", rebatePerAmount: ")
        + real(rebatePerAmount) + QStringLiteral(", type: ") + (type ? QString::number(*type) : QStringLiteral("null"))
        + QLatin1Char('}');
}
