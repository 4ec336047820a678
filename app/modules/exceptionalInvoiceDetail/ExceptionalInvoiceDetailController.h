#pragma once

#include "toolkit/Controller.h"
#include "toolkit/Future.h"
#include "toolkit/Json.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

// "/exceptional-invoice-detail": one exceptional invoice and its review. Opened on top of the
// exceptional invoice list, whose first page a successful review reloads.
class ExceptionalInvoiceDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit ExceptionalInvoiceDetailController(const QVariant& arguments, QObject* parent = nullptr);

    QString ordersId;
    QString code;
    RxBool loaded {false};
    Json data = Json::object();
    bool reviewing = false;  // a review runs or has succeeded

    void onInit() override;
    void getOrderDetail();
    // True once the review succeeded and the list's first page has been reloaded; false when it
    // failed (the dialog stays) or another review is running.
    Future<bool> checkInvoice();
    static QString changeTime(long long seconds);
};
