#pragma once

#include "model/PurchaseGoodModel.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/scrapPage/ScrapLineDetail.h"
#include "toolkit/Json.h"
#include "toolkit/TextEditingController.h"

#include <QMetaType>

#include <map>
#include <memory>
#include <optional>

// goodsSkuId -> the cost the price lookup gave for it, kept as the service sent it.
using SkuCosts = std::map<long long, Json>;

// What the damage report editor hands the line page of one line: the editor's own objects, which
// the page changes in place.
struct ScrapLineArgs {
    PurchaseGoodModel selectGoodsDetail;
    std::shared_ptr<toolkit::TextEditingController> numController;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    std::shared_ptr<ScrapLineDetail> goodDetail;
    std::shared_ptr<SkuCosts> goodCost;
};
Q_DECLARE_METATYPE(ScrapLineArgs)
