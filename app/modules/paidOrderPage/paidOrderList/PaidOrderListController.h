#pragma once

#include "model/paidOrdersModel/PoListItemModel.h"
#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "toolkit/TextEditingController.h"
#include "utils/requests/ShopBoundListLoad.h"

#include <QStringList>

class HomeController;

// "/paid-order-list": the current shop's paid orders by day, 20 a page, filtered by order type
// and searched when the search field is submitted.
class PaidOrderListController : public toolkit::Controller, public ShopBoundDayList<PoListItemDetailModel> {
    Q_OBJECT
public:
    explicit PaidOrderListController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    // Message keys, index = type sent; translated where they are drawn, so a page built after a
    // language switch shows them in the new language.
    QStringList typeKeys;
    RxInt typeIndex {0};
    RxBool searchMode {false};
    toolkit::TextEditingController searchText;
    toolkit::FocusNode searchFocus;
    Json requestShop = Json::object();

    void onInit() override;

    // Page flag 1: a fresh first page; any other: the page after the last (load-more).
    Future<Done> getPayOrder(int pageFlag);
    void setIsSearch();
    // 1: search with the field's text; 2: close the search, empty the text, reload. Both first
    // take the keyboard focus off the search field.
    void searchData(int mode);
    void oTypeDropSelect(int index);
    // After the picker applied a shop, or a detail screen closed with a result.
    void reloadForShop(const Json& shop);
    void detailClosed(const QVariant& result);

    Json requestBody(const PagedQuery::Ticket& ticket) const;
    // "yyyy-MM-dd d" (weekday 1 Monday .. 7 Sunday) and "HH:mm:ss" of a service time.
    static QString getFormatDate(long long createTime);
    static QString getFormatDate2(long long createTime);

private:
    void handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer);

    ZorvShopCheck m_shopCheck;
};
