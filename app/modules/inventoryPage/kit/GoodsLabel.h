#pragma once

#include <QString>

#include <optional>

struct PurchaseGoodModel;

// The label of a goods line. Pickers and editors add the SKU name only for goods with several
// SKUs (type 2); the document details add it whenever it differs; the purchase picker shows a
// line the order already holds by its goods name alone.
namespace GoodsLabel {

enum class Mode {
    SeveralSkus,    // name(sku) for type 2 whose SKU name differs
    WhenDifferent,  // name(sku) whenever the SKU name differs
    NameOnly,
};

QString text(const std::optional<QString>& goodsName, const std::optional<QString>& goodsSkuName,
             std::optional<long long> type, Mode mode);
QString text(const PurchaseGoodModel& line, Mode mode = Mode::SeveralSkus);
// The parenthesised SKU part alone ("" when the label has none), for views that set it apart.
QString skuPart(const PurchaseGoodModel& line, Mode mode = Mode::SeveralSkus);

}  // namespace GoodsLabel
