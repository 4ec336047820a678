#pragma once

#include "modules/inventoryPage/purchasePage/PurchaseRecordController.h"

// "/purchase-refund": sends goods of one receipt back to the supplier. Each line starts with what
// can still be returned (received minus returned) and cannot go above it.
class PurchaseRefundController : public PurchaseRecordController {
    Q_OBJECT
public:
    explicit PurchaseRefundController(const QVariant& arguments, QObject* parent = nullptr);

    Json reList = Json::object();  // the receipt record; its "stockPurchaseReDetailDtos" become the loaded lines
    Json detailList = Json::array();
    std::optional<long long> stockPurchaseDetailId;

    Future<bool> getRefundList() { return loadList(); }
    // The return lines as loaded.
    const Json& lines() const;
    // What can still be returned of line `i`: received minus returned (missing counts 0).
    double returnable(size_t i) const;
    static QString label(const Json& line);
    bool checkGoods() const;
    // The confirm: nothing to return toasts; a return already sent or a double tap does nothing.
    // True once the service took it (the page then closes with {"refreshData"}).
    Future<bool> goodsRefund();
    Json refundBody() const;

    size_t lineCount() const override { return lines().size(); }
    QString lineLabel(size_t line) const override { return label(lines().at(line)); }

protected:
    Future<bool> loadList() override;
    double most(size_t line) const override { return returnable(line); }
};
