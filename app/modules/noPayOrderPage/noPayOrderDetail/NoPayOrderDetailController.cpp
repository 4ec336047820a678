/*
 * Takes the order id from the route arguments, requests that order when the page starts and keeps
 * it as a model for the view, which also uses countTax() to write tax rates.
 */
#include "modules/noPayOrderPage/noPayOrderDetail/NoPayOrderDetailController.h"

#include "toolkit/NumberText.h"
#include "utils/requests/OrderDetailRequest.h"

#include <cmath>

NoPayOrderDetailController::NoPayOrderDetailController(const QVariant& arguments, QObject* parent) : toolkit::Controller(parent)
{
    orderId = OrderDetailRequest::orderIdOf(arguments);
}

void NoPayOrderDetailController::onInit()
{
    getOrderDetail();
}

void NoPayOrderDetailController::getOrderDetail()
{
    OrderDetailRequest::load(this, QStringLiteral("/no-pay-order-detail"), QStringLiteral("/m/zorvApp/receipt/getOne"), orderId,
                             [this](const Json& data) {
                                 // The model comes before loaded, because the page built on loaded
                                 // reads it.
                                 orderDetailModel = OrderDetailModel::fromJson(data);
                                 loaded = true;
                             });
}

QString NoPayOrderDetailController::countTax(double rate)
{
    // The finite test keeps NaN and infinity away from the integer cast.
    if (std::isfinite(rate) && std::trunc(rate) == rate)
        return QString::number(static_cast<long long>(rate)) + QLatin1Char('%');
    // 8.25 keeps both decimals; 10.001 becomes 10.00 and loses one zero.
    QString text = NumberText::fixed(rate, 2);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text + QLatin1Char('%');
}
