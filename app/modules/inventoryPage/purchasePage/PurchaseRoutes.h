#pragma once

#include "model/UserDetail.h"
#include "toolkit/Json.h"

#include <QMetaType>
#include <QVariant>

#include <optional>

// The purchase order routes and what they close with.
namespace PurchaseRoutes {

inline constexpr const char* list = "/purchase";
inline constexpr const char* add = "/purchase-add";
inline constexpr const char* goodsAdd = "/purchase-goods-add";
inline constexpr const char* detail = "/purchase-detail";
inline constexpr const char* accept = "/purchase-accept";
inline constexpr const char* refund = "/purchase-refund";
// The editor closes with this text; receiving and returns close with a set holding it.
inline constexpr const char* refreshData = "refreshData";

}  // namespace PurchaseRoutes

// What the purchase screens hand each other: the list the detail {purchaseId, userDetail}; the
// detail receiving {purchaseId, userDetail, shopDetail} and a return {purchaseId, reList (the
// receipt record), detailList, userDetail, shopDetail, stockPurchaseDetailId (the record's id)}.
struct PurchaseRouteArgs {
    std::optional<long long> purchaseId;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    Json reList = Json::object();
    Json detailList = Json::array();
    std::optional<long long> stockPurchaseDetailId {};

    static PurchaseRouteArgs of(const QVariant& arguments)
    {
        return arguments.canConvert<PurchaseRouteArgs>() ? arguments.value<PurchaseRouteArgs>() : PurchaseRouteArgs {};
    }
};
Q_DECLARE_METATYPE(PurchaseRouteArgs)
