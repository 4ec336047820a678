#pragma once

#include "http/CancelToken.h"
#include "model/ItemModel.h"
#include "model/UserDetail.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ZorvQueryGuard.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

class HomeController;

// "/item": the stock of the current shop's items (one page of 100), filtered on the device and
// searched by the service.
class ItemController : public toolkit::Controller {
    Q_OBJECT
public:
    static inline const QString allItems = QStringLiteral("所有项目");
    static inline const QString lowStock = QStringLiteral("最低库存");
    static inline const QString outOfStock = QStringLiteral("缺货");

    explicit ItemController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    RxBool searchMode {false};
    // The filter as its message key; shown translated.
    Rx<QString> filterLabel {allItems};
    Rx<QString> searchText;  // the search field's text
    static const std::vector<QColor>& rowPalette();
    Rx<std::vector<bool>> expandedFlags;
    // The first load has ended (false again from a picked shop until its load ends). Searches and
    // pulls leave it true: their rows are empty until the answer comes.
    RxBool loaded {false};
    std::optional<CancelToken> cancelToken;
    ZorvQueryGuard queryGuard;
    std::optional<UserDetail> userDetail;
    std::vector<ItemModel> allRows;
    Rx<std::vector<ItemModel>> shownRows;
    QString lastSearchText;

    void onInit() override;
    Future<Done> getUser();
    // One load: shop check (ZorvShopCheck), then the stock list; completes when it has ended.
    Future<Done> getItem();
    // After the shop picker applied a shop: the list loads anew, behind the loading indicator.
    void reloadForShop();
    // The search field's listener: a changed text starts a load at once.
    void onSearchChanged(const QString& text);
    void chooseFilter(const QString& key);
    void toggleRow(int index);
    void filterDropData();
    static std::vector<ItemModel> filterDropData(const std::vector<ItemModel>& rows, const QString& filterKey);
    Json getItemData() const;
    Future<Done> storeSelectId(const Json& shop);

private:
    ZorvShopCheck m_shopCheck;
};
