#pragma once

#include "model/ProduceDetailModel.h"
#include "modules/inventoryPage/kit/InventoryDetailController.h"

// "/product-detail": one production or disassembly document, read only. A phone's window shows
// each line's amount over "quantity x cost" and their total; a window wider than 600 the lines as
// a table of cost and quantity with both totals. The route's "type" only picks the title.
class ProductDetailController : public InventoryDetailController {
    Q_OBJECT
public:
    static const InventoryDetailKind productionKind;
    static const InventoryDetailKind disassemblyKind;

    explicit ProductDetailController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<ProduceDetailModel> produceDetailModel;

protected:
    void readDocument(const Json& data) override;
};
