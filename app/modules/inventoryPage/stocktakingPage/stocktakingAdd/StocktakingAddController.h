#pragma once

#include "model/StockDetailModel.h"
#include "modules/inventoryPage/kit/InventoryEditorController.h"

#include <map>
#include <memory>
#include <optional>

// "/stocktaking-add": records a stock count of the current shop (a completed count, status 2),
// or completes a count in progress handed over by its detail. Each line shows the stock the
// service expects; the typed quantity is the counted one (0 is a count). Saves close the page
// with "refreshData".
class StocktakingAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* addBodyKeys[] = {"detailList", "finishTime", "memo", "shopId", "shopName",
                                                  "status", "setAreaId", "setAreaName", "sysTenantId", "type",
                                                  "userDutyId", "userId", "userName"};
    static constexpr const char* addLineKeys[] = {"goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "goodsType",
                                                  "sku", "unit", "price", "checkDiffNum", "checkNum", "oldNum",
                                                  "lossAmount", "type"};
    static constexpr const char* editBodyKeys[] = {"detailList", "finishTime", "id", "memo", "shopId", "shopName",
                                                   "status", "sysTenantId", "setAreaId", "setAreaName", "type",
                                                   "userDutyId", "userId", "userName"};
    // A line the document already holds (sent with its id) and a line added in this editor.
    static constexpr const char* editHeldLineKeys[] = {"id", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName",
                                                       "goodsType", "sku", "unit", "price", "checkDiffNum",
                                                       "checkNum", "oldNum", "type", "lossAmount"};
    static constexpr const char* editNewLineKeys[] = {"goodsId", "goodsName", "goodsSkuId", "goodsSkuName",
                                                      "goodsType", "sku", "price", "unit", "checkDiffNum",
                                                      "checkNum", "oldNum", "type", "lossAmount"};
    static const InventoryEditorKind pageKind;

    explicit StocktakingAddController(const QVariant& arguments, QObject* parent = nullptr);

    bool editMode = false;
    // Edit mode: the detail's document. The editor reads copies of its lines and never writes
    // into it, so backing out leaves the detail's document as it was.
    std::shared_ptr<StockDetailModel> stockDetailModel;
    std::map<long long, long long> lineIds;  // goodsSkuId -> the document's line id
    // The first expected-stock load of an edit is running / failed (spinner / retry icon).
    RxBool firstLoading {false};
    RxBool loadFailed {false};

    void onInit() override;
    // Asks the expected stock (and price) of every line; a first load's failure shows the retry icon.
    Future<Done> getGoodStock(bool firstLoad = false);
    void retryLoad();
    // The picker came back, with or without a result: the expected stock is asked again.
    void applyPickerResult(const std::optional<GoodsPickerResult>& result) override;
    // The expected stock under a line's label: "7.0Expected stock" ("0.0" when none is known), the
    // label straight after the figure, with no blank between.
    QString expectedStockText(size_t line) const;

    // What the last refused save was about, so the keyboard can go there once the confirmation
    // is gone: the first line whose count is empty, or the goods when there are none.
    enum class Refused { Nothing, NoLines, EmptyCount };
    Refused refused = Refused::Nothing;
    size_t refusedLine = 0;
    QString refusal;

    bool checkData() override;
    std::optional<Json> buildBody() const override;
    // The confirmation's "确定9": checks, refuses a second save while one runs ("重复提交"), then
    // starts the save. Nothing when no save started; else the save's outcome (true: saved).
    std::optional<Future<bool>> confirmSave();
    Future<bool> submit() override;

private:
    std::optional<double> priceOf(const PurchaseGoodModel& line) const;
    Future<bool> save(const Json& body);
    int m_stockGeneration = 0;
};
