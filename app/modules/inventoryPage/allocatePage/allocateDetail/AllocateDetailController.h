#pragma once

#include "model/AllocateDetailModel.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"

// "/allocate-detail": one stock transfer with the receipts its destination has recorded. Offers
// receiving when the current shop is the destination, and loads again after a receipt.
class AllocateDetailController : public InventoryDetailController {
    Q_OBJECT
public:
    static const InventoryDetailKind pageKind;

    explicit AllocateDetailController(const QVariant& arguments, QObject* parent = nullptr);

    Json shopDetail = Json::object();  // the shop the list showed (the current shop)
    std::optional<AllocateDetailModel> allocateDetailModel;

    // The current shop is the transfer's destination (whatever its status).
    bool offersReceiving() const;
    // A receipt was recorded: the spinner shows and the transfer loads again.
    void reloadAfterReceipt();

    // "yyyy/MM/dd" of a time in seconds, "" for 0.
    static QString changeTime(qint64 seconds);
    // A line's label: the name, and the SKU name in parentheses when it differs.
    static QString getGoodName(const AllocateDetailModel::Line& line);
    // The sum of a receipt's quantities with two decimals.
    static QString getRefundNum(const AllocateDetailModel::Receipt& receipt);
    // A received quantity as the service wrote it (5 stays "5", 5.0 shows "5.0").
    static QString receivedText(const std::optional<Json>& receiveNum);

protected:
    void readDocument(const Json& data) override;
};
