/*
 * Builds a goods line's label, the name with the SKU name in parentheses where the mode allows it.
 * addsSku decides for both the full label and skuPart, so the two agree.
 */
#include "modules/inventoryPage/kit/GoodsLabel.h"

#include "model/PurchaseGoodModel.h"

namespace GoodsLabel {

namespace {

bool addsSku(const std::optional<QString>& name, const std::optional<QString>& skuName, std::optional<long long> type,
             Mode mode)
{
    switch (mode) {
    case Mode::NameOnly:
        return false;
    case Mode::SeveralSkus:
        // An unset type fails this test too, so only type 2 goes on.
        if (type != 2)
            return false;
        break;
    case Mode::WhenDifferent:
        break;
    }
    // An unset name compares as empty text. The last two tests ensure a SKU name is present, which
    // the callers rely on when they dereference it.
    return skuName.value_or(QString()) != name.value_or(QString()) && skuName && !skuName->isEmpty();
}

}  // namespace

QString text(const std::optional<QString>& goodsName, const std::optional<QString>& goodsSkuName,
             std::optional<long long> type, Mode mode)
{
    const QString name = goodsName.value_or(QString());
    if (!addsSku(goodsName, goodsSkuName, type, mode))
        return name;
    return name + QLatin1Char('(') + *goodsSkuName + QLatin1Char(')');
}

QString text(const PurchaseGoodModel& line, Mode mode)
{
    return text(line.goodsName, line.goodsSkuName, line.type, mode);
}

QString skuPart(const PurchaseGoodModel& line, Mode mode)
{
    if (!addsSku(line.goodsName, line.goodsSkuName, line.type, mode))
        return QString();
    return QLatin1Char('(') + *line.goodsSkuName + QLatin1Char(')');
}

}  // namespace GoodsLabel
