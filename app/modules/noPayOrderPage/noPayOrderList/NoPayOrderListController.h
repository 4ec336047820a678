#pragma once

#include "data/ZorvReceiptRepository.h"
#include "model/noPaidModel/NoPaidModel.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/DayGroups.h"
#include "utils/PagedQuery.h"
#include "utils/ShopBoundListLoad.h"

class HomeController;
namespace toolkit {
class Debouncer;
}

// "/no-pay-order-list": the current shop's open tickets by day, 20 a page, searched 400 ms after
// the last change of the search field.
class NoPayOrderListController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit NoPayOrderListController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    PagedQuery paging {20};
    RxBool loading {true};
    RxBool failed {false};
    DayGroups<NoPaidDetail> groups;
    RxInt groupsVersion {0};
    toolkit::TextEditingController searchText;

    void onInit() override;
    void onClose() override;

    // A fresh first page (retry, pull, search, shop change, a detail's result, a goods-line save).
    Future<Done> getNoPayOrder();
    Future<Done> loadMore();
    void retryListLoad();
    // The clear icon: empties the field and reloads at once.
    void clearSearch();
    void reloadForShop();
    void detailClosed(const QVariant& result);

private:
    Future<Done> load(const PagedQuery::Ticket& ticket);
    void handleAnswer(const PagedQuery::Ticket& ticket, const ZorvUnpaidListResponse& page);

    ZorvShopCheck m_shopCheck;
    ShopBoundListLoad<ZorvUnpaidListResponse> m_load;
    toolkit::Debouncer* m_search = nullptr;
};
