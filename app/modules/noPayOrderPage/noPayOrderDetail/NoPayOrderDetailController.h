#pragma once

#include "model/orderDetailModel/OrderDetailModel.h"
#include "toolkit/Controller.h"
#include "toolkit/Rx.h"

#include <QString>
#include <QVariant>

#include <optional>

// "/no-pay-order-detail": one open order, loaded once.
class NoPayOrderDetailController : public toolkit::Controller {
    Q_OBJECT
public:
    explicit NoPayOrderDetailController(const QVariant& arguments, QObject* parent = nullptr);

    QString orderId;
    RxBool loaded {false};
    std::optional<OrderDetailModel> orderDetailModel;

    void onInit() override;
    void getOrderDetail();

    // A tax rate with "%": whole as an integer, else two decimals without a last 0 (10.5%, 10.0%).
    static QString countTax(double rate);
};
