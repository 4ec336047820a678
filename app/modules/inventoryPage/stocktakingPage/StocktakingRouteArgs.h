#pragma once

#include "model/StockDetailModel.h"
#include "model/UserDetail.h"
#include "toolkit/Json.h"

#include <QMetaType>

#include <memory>
#include <optional>

// What the stocktaking list hands the count's detail.
struct StocktakingDetailArgs {
    std::optional<long long> stockId;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
};

// What the detail hands the editor to edit a count in progress: the detail's own document.
struct StocktakingEditArgs {
    std::shared_ptr<StockDetailModel> stockDetail;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
};

Q_DECLARE_METATYPE(StocktakingDetailArgs)
Q_DECLARE_METATYPE(StocktakingEditArgs)
