#pragma once

#include "model/PurchaseGoodModel.h"
#include "modules/inventoryPage/kit/GoodsPickerHandOff.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// What a damage report keeps of one goods line besides its quantity: filled on the line page,
// read by the editor's checks and save. The texts are as typed; the photos are the bytes of the
// picked files, unchanged until the report is saved.
struct ScrapLineDetail : PickerLineExtra {
    QString memo;
    QString goodName;    // the label used in the line's messages
    QString discount;    // the discounted price
    QString num;         // unused: the quantity lives in the line's quantity field
    QString price;       // the full price, 2 decimals
    QString scrapPrice;  // the loss value, 2 decimals
    QList<QByteArray> pic;

    static constexpr int maxPhotos = 3;

    // A new line's detail: the goods name alone, everything else empty.
    static std::shared_ptr<PickerLineExtra> forNewLine(const PurchaseGoodModel& line)
    {
        auto detail = std::make_shared<ScrapLineDetail>();
        detail->goodName = line.goodsName.value_or(QString());
        return detail;
    }
};
