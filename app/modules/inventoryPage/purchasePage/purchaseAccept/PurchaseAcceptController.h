#pragma once

#include "model/PurchaseAcceptModel.h"
#include "modules/inventoryPage/purchasePage/PurchaseRecordController.h"

// "/purchase-accept": records a receipt against a purchase order. Each line starts with what is
// still to arrive and cannot go above it; the receipt holds the lines with a quantity.
class PurchaseAcceptController : public PurchaseRecordController {
    Q_OBJECT
public:
    explicit PurchaseAcceptController(const QVariant& arguments, QObject* parent = nullptr)
        : PurchaseRecordController(arguments, parent)
    {
    }

    std::vector<PurchaseAcceptModel> acceptList;

    Future<bool> getAcceptList() { return loadList(); }
    // The confirm: nothing to receive toasts; a receipt already sent waits. True once the service
    // took it (the page then closes with {"refreshData"}).
    Future<bool> goodsAccept();
    // The lines that carry a quantity, as the receipt sends them.
    Json removeNull() const;
    static QString label(const PurchaseAcceptModel& line);

    size_t lineCount() const override { return acceptList.size(); }
    QString lineLabel(size_t line) const override { return label(acceptList.at(line)); }

protected:
    Future<bool> loadList() override;
    double most(size_t line) const override { return acceptList.at(line).remaining(); }
};
