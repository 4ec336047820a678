/*
 * Holds the state that the request fills and the receipt view reads: the order id, the parsed
 * order and a flag.
 */
#pragma once

#include "model/paidOrdersModel/PoDetailModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <optional>

// "/paid-order-detail": one paid order, loaded once, shown as a receipt.
class PaidOrderDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit PaidOrderDetailController(const QVariant& arguments, QObject* parent = nullptr);

    QString orderId;
    // Set after poDetailModel, so whoever reacts to it finds the order in place.
    RxBool loaded {false};
    std::optional<PoDetailModel> poDetailModel;

    void onInit() override;
    void getOrderDetail();
};
