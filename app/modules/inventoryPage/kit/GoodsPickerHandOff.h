#pragma once

#include "model/PurchaseGoodModel.h"
#include "model/UserDetail.h"
#include "toolkit/Json.h"
#include "toolkit/TextEditingController.h"

#include <QMetaType>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The quantity fields of an editor's lines, one per line in line order. The fields are shared,
// never copied: a line that stays chosen keeps its field and what was typed in it.
using QuantityFields = std::vector<std::shared_ptr<toolkit::TextEditingController>>;
// goodsSkuId -> a number (stock or cost price).
using SkuNumbers = std::map<long long, double>;

// What an editor keeps per line beside its quantity (a damage line's prices, memo and photos).
// Shared like the quantity fields: a line that stays chosen keeps its own; a newly chosen line
// gets a new one from the picker's kind.
struct PickerLineExtra {
    virtual ~PickerLineExtra() = default;
};
using LineExtras = std::vector<std::shared_ptr<PickerLineExtra>>;

// What an editor hands its goods picker: live objects, so the picker fills the editor's stock
// and price tables in place.
struct GoodsPickerHandOff {
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    std::vector<PurchaseGoodModel> selectGoods;
    QuantityFields numController;
    std::shared_ptr<SkuNumbers> goodStock;
    std::shared_ptr<SkuNumbers> goodPrice;
    // goodsSkuIds of lines the document already holds, which this picker may not change.
    std::vector<long long> selectId;
    // Per line, parallel to `selectGoods`, where the picker's kind keeps extras.
    LineExtras lineExtras;
};

// What the picker's confirm returns: the chosen lines and, where the picker keeps them, their
// quantity fields in the same order.
struct GoodsPickerResult {
    std::vector<PurchaseGoodModel> selectGoods;
    QuantityFields numController;
    LineExtras lineExtras;
};

Q_DECLARE_METATYPE(GoodsPickerHandOff)
Q_DECLARE_METATYPE(GoodsPickerResult)
