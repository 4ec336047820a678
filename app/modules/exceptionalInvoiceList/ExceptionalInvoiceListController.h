#pragma once

#include "services/session/ZorvShopCheck.h"
#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"
#include "utils/requests/ShopBoundListLoad.h"

#include <QMap>
#include <QString>

class HomeController;

// "/exceptional-invoice-list": the current shop's exceptional invoices by the day they were
// created, 20 a page; rows are the service's maps.
class ExceptionalInvoiceListController : public toolkit::Controller, public ShopBoundDayList<Json> {
    Q_OBJECT
public:
    explicit ExceptionalInvoiceListController(QObject* parent = nullptr);

    HomeController* homeController = nullptr;
    // The screen's own copy of the current shop, what the shop picker opens on: the picked shop,
    // its ids brought up to date by every load once its shop check has ended (empty before).
    Json shop = Json::object();
    // The screen offers no control for these: every request carries [1, 2] and 1.
    Rx<QString> invoiceTypeLabel;
    Rx<QString> dayRangeLabel;
    QMap<QString, Json> invoiceTypes;  // translated label -> statusList
    QMap<QString, int> dayRanges;      // translated label -> timeType

    void onInit() override;
    // A fresh first page; completes when the load has ended.
    Future<Done> getInvoiceData();
    // A shop picked in the picker (applied to the session already) becomes the screen's own.
    void reloadForShop(const Json& picked);
    Json getRequestMap(const PagedQuery::Ticket& ticket) const;
    // Mode 1: "yyyy-MM-dd " and the weekday name; any other mode: "yyyy-MM-dd HH:mm:ss".
    static QString changeTime(long long seconds, int mode = 0);

private:
    void handleAnswer(const PagedQuery::Ticket& ticket, const Json& answer);

    ZorvShopCheck m_shopCheck;
};
