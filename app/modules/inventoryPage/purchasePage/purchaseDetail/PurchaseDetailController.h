#pragma once

#include "http/DraftKey.h"
#include "model/PurchaseDetailModel.h"
#include "model/UserDetail.h"
#include "modules/inventoryPage/purchasePage/PurchaseRoutes.h"
#include "toolkit/Controller.h"
#include "toolkit/Decimal.h"
#include "toolkit/Future.h"
#include "toolkit/Rx.h"

#include <QVariant>

#include <optional>

// "/purchase-detail": one purchase order with its lines and its receipt and return records; from
// here the order is received, its undelivered rest cancelled, and a receipt sent back.
class PurchaseDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit PurchaseDetailController(const QVariant& arguments, QObject* parent = nullptr);

    std::optional<long long> purchaseId;
    std::optional<UserDetail> userDetail;
    Json shopDetail = Json::object();  // the current shop, taken at start
    std::optional<PurchaseDetailModel> purchaseDetailModel;
    RxBool isLoaded {false};
    RxBool loadFailed {false};
    Rx<double> totalPrice {0};  // the sum of the lines' totalAmount, unrounded

    void onInit() override;

    // Loads the order. A failure toasts; it shows the retry icon only when nothing is shown yet.
    Future<Done> getPurchaseDetail();
    void retryLoad();
    // The action menu: a loaded order of the current shop that is neither completed nor cancelled.
    bool showsMenu() const;
    // Cancels the undelivered rest: a request at every call, also while an earlier one is on
    // its way. True once the service took it (the order then reloads in the background, the shown
    // order staying until it answers).
    Future<bool> getCancelGoods();

    // Receiving closed: a result reloads the order behind the spinner.
    void afterAccept(const QVariant& result);
    // A return page closed, whatever it returned: the order reloads behind the spinner.
    void afterRefund();
    PurchaseRouteArgs acceptArgs() const;
    PurchaseRouteArgs refundArgs(const PurchaseRecord& record) const;

    // The received quantity of all lines, two decimals.
    QString takeNum() const;
    // The filled part of the received bar on a track of `track` pixels: empty for an order without
    // a positive total, never longer than the track.
    int takePhoneLength(int track) const;
    // The sum of a record's line amounts (a missing one counts 0), rounded once to two decimals.
    static QString countPrice(const PurchaseRecord& record);
    // A line amount or the total as the screen formats it (AmountText): the service's number read
    // as its decimal text, so 2.525 shows 2.53 and 4.998 shows 5.00.
    static Decimal shownAmount(double amount);
    // "yyyy/MM/dd" for the modes "yearAndDay" and "yearAndDayMax", else "HH:mm".
    static QString changeTime(qint64 seconds, const QString& mode);
    // The ordered total as the bar's caption shows it: 10 as "10.0", 2.5 as "2.5".
    static QString totalNumText(double value);

private:
    void getTotalPrice();
    DraftKey m_cancelKey;  // the Idempotency-Key of the cancel asked for
};
