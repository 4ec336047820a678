#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"

#include <QDate>
#include <QDateTime>

#include <map>

// "/purchase-add": a new purchase order for the current shop: a supplier, a purchase and an
// expected day, a remark, and goods lines with quantity and unit price, each showing the shop's
// stock and the quantity already on order. Saved, it closes with "refreshData".
class PurchaseAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static constexpr const char* bodyKeys[] = {"detailList", "setAreaId", "setAreaName", "fackTime", "memo", "planTime",
                                               "receiveNum", "returnNum", "shopId", "shopName", "status", "supplierId",
                                               "supplierName", "sysTenantId", "totalAmount", "totalNum", "userDutyId",
                                               "userId", "userName"};
    static constexpr const char* lineKeys[] = {"cost", "goodsId", "goodsName", "goodsSkuId", "goodsSkuName", "unit", "sku",
                                               "totalAmount", "totalNum", "type"};
    static const InventoryEditorKind pageKind;
    static constexpr int priceLength = 7;       // the price field's characters
    static constexpr qint64 daysBack = 360;     // the date pickers' first day, before today
    static constexpr qint64 daysAhead = 90;     // and their last day, after today

    struct Supplier {
        long long id;
        QString name;
    };
    struct StockFigures {
        double onWay = 0;
        double stock = 0;
    };

    explicit PurchaseAddController(const QVariant& arguments, QObject* parent = nullptr);

    Rx<QString> supplierLabel;
    Rx<QString> purchaseDateLabel;
    Rx<QString> expectedDateLabel;
    std::optional<QDateTime> selectStartTime;  // local midnight of the picked days
    std::optional<QDateTime> selectFinalTime;
    RxBool isLoaded {false};
    RxBool loadFailed {false};
    RxBool suppliersLoaded {false};
    std::vector<Supplier> supplierItems;  // in the service's order; the menu carries the id
    long long supplierId = 0;
    QuantityFields priceController;       // one per line, like `numController`
    std::vector<QString> lineAmounts;     // "" until both inputs of the line are filled
    Rx<QString> totalPrice;               // the order total, two decimals ("" before the first sum)
    double totalQuantity = 0;
    RxInt figuresVersion {0};             // raised whenever an amount or a total changes
    std::map<long long, StockFigures> goodsStock;  // goodsSkuId -> figures
    RxBool stockFailed {false};           // the last stock load failed: the lines wait for a retry

    void onInit() override;

    Future<Done> getSupplierList();
    void retryLoad();
    // Chooses a supplier of the menu by its id (two suppliers may share a name).
    void chooseSupplier(long long id);
    void setPurchaseDay(const QDate& day);
    void setExpectedDay(const QDate& day);
    static QString dayLabel(const QDate& day);

    GoodsPickerHandOff pickerHandOff() const override;
    void applyPickerResult(const std::optional<GoodsPickerResult>& result) override;
    // Stock and quantity on order of every line. A failure keeps the lines and what was typed.
    Future<Done> getGoodsStock();
    void deleteLine(size_t index);
    // The figures of a line's SKU, when the stock answer held it.
    std::optional<StockFigures> figuresOf(size_t index) const;

    static QString lineAmount(const QString& quantity, const QString& price);
    void countSinglePrice();
    void countTotalPrice();
    // True when any line lacks its price or quantity, or has a quantity of 0.
    bool checkGoodData() const;
    bool checkData() override;
    // The header entry the last check refused (the supplier, a day not picked, or the expected
    // day before the purchase day) and what it said; none when the header passed.
    enum class HeaderField { Supplier, PurchaseDay, ExpectedDay };
    std::optional<HeaderField> refusedField;
    QString refusal;
    std::optional<Json> buildBody() const override;
    Future<bool> addPurchase() { return submit(); }

protected:
    QStringList entries() const override;

private:
    void initPriceController();
};
