#pragma once

#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/CappedLinePageController.h"

// "/purchase-refund": sends goods of one receipt back to the supplier. Each line starts with what
// can still be returned (received minus returned) and cannot go above it.
class PurchaseRefundController : public CappedLinePageController {
    Q_OBJECT
public:
    static const CappedLineKind pageKind;

    explicit PurchaseRefundController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> purchaseId;
    Json reList = Json::object();  // the receipt record; its "stockPurchaseReDetailDtos" become the loaded lines
    Json detailList = Json::array();
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();
    std::optional<long long> stockPurchaseDetailId;

    void onInit() override { load(); }
    bool checkGoods() const { return checkData(); }
    Future<bool> goodsRefund() { return submit(); }

    // A line of the receipt: integer or real quantities; what is left to return, never below 0.
    static CappedLine readLine(const Json& element);
    static QString label(const Json& line);

protected:
    Json loadParams() const override;
    Json submitBody(const std::vector<GivenLine>& given) const override;
    void linesLoaded(const Json& data) override { reList["stockPurchaseReDetailDtos"] = data; }
};
