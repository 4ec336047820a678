#pragma once

#include "http/ApiResult.h"
#include "http/CancelToken.h"
#include "model/noPaidModel/NoPaidModel.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/requests/ShopBoundListLoad.h"

#include <optional>

class HomeController;
namespace toolkit {
class Debouncer;
}

// One page of the unpaid order list as the service answers it.
struct ZorvUnpaidListResponse {
    ApiResult<> result;
    std::optional<long long> totalcount;  // an integer, or a text of digits; absent otherwise

    static ZorvUnpaidListResponse fromRaw(const Json& answer);
};

// "/no-pay-order-list": the current shop's open tickets by day, 20 a page, searched 400 ms after
// the last change of the search field.
class NoPayOrderListController : public toolkit::Controller, public ShopBoundDayList<NoPaidDetail, ZorvUnpaidListResponse> {
    Q_OBJECT
public:
    explicit NoPayOrderListController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    toolkit::TextEditingController searchText;

    void onInit() override;
    void onClose() override;

    // A fresh first page (retry, pull, search, shop change, a detail's result, a goods-line save).
    Future<Done> getNoPayOrder();
    // POST "/m/zorvApp/receipt/unpaid" with {pageNum, pageSize 20, setAreaId, shopId, sysTenantId,
    // queryText} in that order; a cancelled request reads as code -1.
    static Future<ZorvUnpaidListResponse> fetchUnpaidPage(const std::optional<CancelToken>& cancelToken, int pageNum,
                                                          const QString& queryText, long long areaId, long long shopId,
                                                          long long tenantId);
    // The clear icon: empties the field and reloads at once.
    void clearSearch();
    void reloadForShop();
    void detailClosed(const QVariant& result);

private:
    void handleAnswer(const PagedQuery::Ticket& ticket, const ZorvUnpaidListResponse& page);
    void mergeDay(NoPaidModel day);

    ZorvShopCheck m_shopCheck;
    toolkit::Debouncer* m_search = nullptr;
};
