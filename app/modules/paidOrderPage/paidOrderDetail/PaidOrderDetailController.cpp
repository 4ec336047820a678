#include "modules/paidOrderPage/paidOrderDetail/PaidOrderDetailController.h"

#include "model/JsonRead.h"
#include "utils/OrderDetailRequest.h"
#include "utils/RouteArguments.h"

#include <QDebug>

PaidOrderDetailController::PaidOrderDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    orderId = JsonUtil::string(routeArgumentsObject(arguments), "orderId");
}

void PaidOrderDetailController::onInit()
{
    getOrderDetail();
}

void PaidOrderDetailController::getOrderDetail()
{
    OrderDetailRequest::load(this, QStringLiteral("/paid-order-detail"), QStringLiteral("/m/zorvApp/paid/getOne"), orderId,
                             [this](const Json& data) {
                                 if (!data.is_object())
                                     throw JsonRead::ParseError("the order is no map");
                                 for (auto it = data.begin(); it != data.end(); ++it)
                                     qDebug().noquote() << QString::fromStdString(it.key()) + QLatin1Char('-')
                                                               + QString::fromStdString(it.value().dump());
                                 poDetailModel = PoDetailModel::fromJson(data);
                                 loaded = true;
                             });
}
