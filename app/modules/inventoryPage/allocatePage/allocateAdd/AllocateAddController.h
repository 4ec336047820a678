#pragma once

#include "modules/inventoryPage/kit/InventoryEditorController.h"
#include "toolkit/Json.h"
#include "utils/requests/ZorvQueryGuard.h"

#include <QDate>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// "/allocate-add": writes a stock transfer from the current shop to another shop of the tenant.
// The destination is chosen from the tenant's areas and their shops (the source shop left out),
// every line shows its SKU's stock at both shops, and the transfer is sent either for the
// destination to receive later (type 1, after the confirmation) or as sent and received at once
// (type 2, "send and receive"). Both close the editor with "refreshData".
class AllocateAddController : public InventoryEditorController {
    Q_OBJECT
public:
    static const InventoryEditorKind pageKind;
    static constexpr const char* bodyKeys[] = {"changeTime", "eShopId", "eShopName", "memo", "sShopId", "sShopName",
                                               "stockInOutDetails", "sSetAreaId", "sSetAreaName", "dSetAreaId",
                                               "dSetAreaName", "sysTenantId", "userDutyId", "userId", "userName", "type"};
    static constexpr int pastDays = 360;   // the date picker's first day, before today
    static constexpr int futureDays = 90;  // its last day, after today

    struct Area {
        long long id = 0;
        QString name;
    };
    struct Shop {
        long long id = 0;
        QString name;
        long long areaId = 0;
        QString areaName;
    };
    // One line's stock at the source and at the destination, as the service wrote it.
    struct Stock {
        Json sstock;
        Json estock;
    };

    explicit AllocateAddController(const QVariant& arguments, QObject* parent = nullptr);

    Rx<QString> dateLabel;
    std::optional<QDate> selectTime;
    Json startStore = Json::object();  // {"id", "name"} of the source shop
    std::vector<Area> areaList;
    std::vector<Shop> endStoreList;        // every destination shop of every area, in load order
    std::vector<Shop> storeMenuList;       // what the shop menu offers
    std::map<long long, std::vector<Shop>> areaStoreMap;
    Rx<QString> endStoreName;
    long long endStoreId = 0;
    long long endAreaId = 0;
    Rx<QString> endAreaName;
    RxBool isLoaded {false};
    RxBool isLoading {true};  // neither loaded nor failed: the form waits behind a spinner
    RxBool loadFailed {false};
    Rx<QString> totalNum;
    RxInt menusVersion {0};  // raised when a destination is chosen: the menus show it
    RxInt stockVersion {0};  // raised when the lines' stock changes
    std::map<long long, Stock> goodStockList;  // goodsSkuId -> the last stock answer's entry
    std::map<long long, double> goodCostMap;   // goodsSkuId -> cost, kept across answers

    void onInit() override;

    void retryLoad();
    // The area menu: its shops become the shop menu; a shop must be chosen again.
    void chooseArea(long long areaId);
    // The shop menu: the shop and its area become the destination.
    void chooseShop(long long shopId);
    void chooseDate(const QDate& day);
    // The day the date picker starts at, and its bounds.
    QDate pickerStart() const;
    static QDate firstDay();
    static QDate lastDay();
    // Asks the stock of every line at the source and the destination; only the latest answer counts.
    Future<Done> getGoodNum();
    void getTotalNum();
    // A line's stock text at the source (true) or the destination; "" when unknown.
    QString stockText(long long goodsSkuId, bool source) const;

    GoodsPickerHandOff pickerHandOff() const override;
    void applyPickerResult(const std::optional<GoodsPickerResult>& result) override;
    bool checkData() override;
    std::optional<Json> buildBody() const override;
    // Type 1 (after the confirmation) or type 2 ("send and receive", no confirmation).
    Future<bool> allocateAdd(int type = 1);

protected:
    QStringList entries() const override;

private:
    struct Gathered;
    Future<bool> loadAll();
    Future<bool> getEndStore();
    // The shops of area `index` and those after it, one request at a time.
    void loadShops(size_t index, std::shared_ptr<Gathered> gathered, Promise<bool> done);
    void endStoreFailed(const Json& answer);
    void watchTotals();

    int m_type = 1;
    ZorvQueryGuard m_stockQuery;
};
