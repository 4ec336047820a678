#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"

// "/product-new": a production (type 1) or disassembly (type 2) document for the current shop.
// The cost of each chosen SKU is asked for after the picker and again at the save, and only the
// save-time answer goes into the document; a saved document closes the page with "refreshData".
class ProductNewController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* bodyKeys[] = {"detailList", "memo", "shopId", "shopName", "sysTenantId", "totalNum",
                                               "type", "setAreaId", "setAreaName", "userDutyId", "userId", "userName"};
    // "id" carries the line's goods type, as the service expects.
    static constexpr const char* lineKeys[] = {"cost", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "id",
                                               "sku", "unit", "totalAmount", "totalNum", "type"};
    static const InventoryEditorKind productionKind;
    static const InventoryEditorKind disassemblyKind;
    static constexpr const char* costPath = "/m/app/stockProduce/skuStock";

    explicit ProductNewController(const QVariant& arguments, QObject* parent = nullptr);

    // For each line in line order, the row of the last cost answer that names its SKU.
    std::vector<Json> costRows;

    void applyPickerResult(const std::optional<GoodsPickerResult>& result) override;
    bool checkData() override;
    Future<bool> submit() override;
    // The cost request; false (after its toast) when it failed.
    Future<bool> getShopData();
    // The document, or nothing when a line lacks a numeric cost or a readable quantity.
    std::optional<Json> buildBody() const override;

private:
    void endSave();
};
