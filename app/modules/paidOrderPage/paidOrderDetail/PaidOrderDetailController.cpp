/*
 * Takes the order id from the route's arguments at construction and requests that order when the
 * controller starts. The answer is parsed into the model, and the loaded flag then tells the view
 * that a receipt can be built.
 */
#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailController.h"

#include "utils/requests/OrderDetailRequest.h"

#include <QDebug>

PaidOrderDetailController::PaidOrderDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    orderId = OrderDetailRequest::orderIdOf(arguments);
}

void PaidOrderDetailController::onInit()
{
    getOrderDetail();
}

void PaidOrderDetailController::getOrderDetail()
{
    OrderDetailRequest::load(this, QStringLiteral("/paid-order-detail"), QStringLiteral("/m/zorvApp/paid/getOne"), orderId,
                             [this](const Json& data) {
                                 for (auto it = data.begin(); it != data.end(); ++it)
                                     qDebug().noquote() << QString::fromStdString(it.key()) + QLatin1Char('-')
                                                               + QString::fromStdString(it.value().dump());
                                 // Filled before the flag below, because the view's builder
                                 // returns no receipt while the model is empty.
                                 poDetailModel = PoDetailModel::fromJson(data);
                                 loaded = true;
                             });
}
