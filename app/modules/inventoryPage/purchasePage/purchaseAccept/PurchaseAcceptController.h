#pragma once

#include "model/PurchaseAcceptModel.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/kit/CappedLinePageController.h"

// "/purchase-accept": records a receipt against a purchase order. Each line starts with what is
// still to arrive and cannot go above it; the receipt holds the lines with a quantity.
class PurchaseAcceptController : public CappedLinePageController {
    Q_OBJECT
public:
    static const CappedLineKind pageKind;

    explicit PurchaseAcceptController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> purchaseId;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();

    void onInit() override { load(); }
    Future<bool> goodsAccept() { return submit(); }

    // A line of the receiving list: read strictly (an integral cost fails the load).
    static CappedLine readLine(const Json& element);
    static QString label(const PurchaseAcceptModel& line);

protected:
    Json loadParams() const override;
    Json submitBody(const std::vector<GivenLine>& given) const override;
};
