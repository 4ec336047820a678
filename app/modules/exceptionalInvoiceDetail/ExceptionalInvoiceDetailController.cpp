/*
 * Loads one exceptional invoice and sends its review. The route arguments give the order id,
 * onInit starts the load, and the answer is stored in data before loaded is set, which the view
 * waits for. A successful review also reloads the list's first page. Both requests are bound to
 * this controller, and reviewing keeps a second review from starting.
 */
#include "modules/exceptionalInvoiceDetail/ExceptionalInvoiceDetailController.h"

#include "http/ApiResult.h"
#include "http/HttpsClient.h"
#include "toolkit/LoadingOverlay.h"
#include "toolkit/Registry.h"
#include "utils/dates/DateLabels.h"
#include "utils/requests/ListFirstPageReload.h"
#include "utils/requests/OrderDetailRequest.h"
#include "utils/navigation/RouteArguments.h"
#include "utils/requests/ZorvRequestResult.h"

#include <QDebug>

ExceptionalInvoiceDetailController::ExceptionalInvoiceDetailController(const QVariant& arguments, QObject* parent)
    : toolkit::Controller(parent)
{
    const Json args = routeArgumentsObject(arguments);
    ordersId = JsonUtil::string(args, "ordersId");
    code = JsonUtil::string(args, "code");
}

// The load needs ordersId, which the constructor has already taken from the arguments.
void ExceptionalInvoiceDetailController::onInit()
{
    qDebug() << "exceptional invoice" << ordersId;
    getOrderDetail();
}

QString ExceptionalInvoiceDetailController::changeTime(long long seconds)
{
    return DateLabels::dateLabel(seconds);
}

void ExceptionalInvoiceDetailController::getOrderDetail()
{
    Json query = Json::object();
    query["ordersId"] = ordersId.toStdString();
    HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/unusual/getOne")), query).then(this, [this](const Json& answer) {
        if (ApiResultDetail::readCode(answer) != 200) {
            ZorvRequestResult::toastFailure(answer);
            return;
        }
        const Json& d = answer.value("data", Json());
        // A detail that cannot be shown (no map, or without its two times) closes the screen, as
        // the other order details do, rather than leaving the spinner turning.
        if (!d.is_object() || !d.value("createTime", Json()).is_number_integer() || !d.value("firstTime", Json()).is_number_integer()) {
            OrderDetailRequest::closeIfOnTop(this, QStringLiteral("/exceptional-invoice-detail"));
            return;
        }
        // data is a plain member and only loaded is observed, so data must be set first; otherwise
        // the view would build its page from the empty map.
        data = d;
        loaded = true;
    });
}

// Yields false at once while a review runs or after one has succeeded, so a double tap sends one
// request.
Future<bool> ExceptionalInvoiceDetailController::checkInvoice()
{
    if (reviewing)
        return Future<bool>::ready(false);
    reviewing = true;
    auto* overlay = toolkit::LoadingOverlay::instance();
    if (overlay)
        overlay->showLoading();
    Json query = Json::object();
    query["ordersId"] = ordersId.toStdString();
    return HttpsClient::get(HttpsClient::address(QStringLiteral("/m/zorvApp/unusual/checkOrders")), query)
        .then(this, [this](const Json& answer) -> Future<bool> {
            // The overlay is looked up again because the pointer from before the request may no
            // longer be valid.
            if (auto* o = toolkit::LoadingOverlay::instance())
                o->dismiss();
            if (answer.is_null() || ApiResultDetail::readCode(answer) != 200) {
                // Only a refusal clears the mark, so the user can try again; after a success it
                // stays set. A null answer shows no toast here.
                reviewing = false;
                if (!answer.is_null())
                    ZorvRequestResult::toastFailure(answer);
                return Future<bool>::ready(false);
            }
            // Without a registered reload the review still counts as done. With one, true is held
            // back until the list has its new first page.
            auto* list = toolkit::Registry::instance().tryFind<ListFirstPageReload>();
            if (!list)
                return Future<bool>::ready(true);
            return list->reloadFirstPage().then(this, [](const Done&) { return true; });
        });
}
